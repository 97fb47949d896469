#pragma once
// Keeps a power button usable only away from the street's fixed points: the button, its image
// and its label work while the fighter is more than 5 units (along the street) from the centre
// of the wave area the camera frames and more than 6 from the start of the street.
// ExtraPowerButtonHandler adds that exactly one enemy is left, alive and on screen. The button
// is an action button (UIButton) or a HUD button (UiButton); either is switched on and off.

#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/scene_shape_watch.h"
#include "engine/core/type_registry.h"

namespace engine {
class UiButton;
class UiImage;
}  // namespace engine

namespace game {

class UIButton;

class Allow_Power_Punch : public engine::Component {
 public:
  static constexpr std::string_view kTypeName = "Allow_Power_Punch";
  static void bind(engine::TypeBuilder<Allow_Power_Punch>& type);

  static constexpr float kAreaClearance = 5;
  static constexpr float kStartClearance = 6;

  void start() override;
  void update() override;

  engine::ObjectRef Text;
  engine::ObjectRef Player;
  engine::ObjectRef cam;  // the camera rig with the CameraFollow
  engine::ObjectRef Start_Collider;
  std::vector<engine::ObjectRef> Colliders;

 protected:
  // Whether the fighter stands clear of the wave area's centre and the street's start.
  bool ClearOfFixedPoints() const;
  virtual bool Usable() const { return ClearOfFixedPoints(); }

 private:
  void SetButtonUsable(bool usable);
  // The button's parts on this object, looked for again only once the scene's shape changed.
  struct ButtonParts {
    UIButton* action = nullptr;
    engine::UiButton* hud = nullptr;
    engine::UiImage* image = nullptr;
  };
  const ButtonParts& Parts();
  ButtonParts parts_;
  engine::SceneShapeWatch parts_watch_;
};

class ExtraPowerButtonHandler : public Allow_Power_Punch {
 public:
  using RegisteredBase = Allow_Power_Punch;
  static constexpr std::string_view kTypeName = "ExtraPowerButtonHandler";
  static void bind(engine::TypeBuilder<ExtraPowerButtonHandler>& type);

  engine::ObjectRef mesh;

 protected:
  bool Usable() const override;
};

void register_power_button_types(engine::TypeRegistry& registry);

}  // namespace game
