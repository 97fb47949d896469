#pragma once
// A HUD health bar fed by the units' class-wide health event. The player variant follows the
// unit tagged "Player" and shows its portrait and name; the enemy variant shows the enemy hit
// last, with its name, and hides itself 2 s after that enemy dies.

#include <string>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/type_registry.h"

namespace engine {
class UiImage;
class UiSlider;
class UiText;
}  // namespace engine

namespace game {

// What an enemy's health bar calls it; the enemy's own component provides it.
class INamedUnit {
 public:
  virtual ~INamedUnit() = default;
  virtual std::string UnitName() const = 0;
};

class UIHUDHealthBar : public engine::Component {
 public:
  static constexpr std::string_view kTypeName = "UIHUDHealthBar";
  static void bind(engine::TypeBuilder<UIHUDHealthBar>& type);

  engine::Ref<engine::UiText> nameField;
  engine::Ref<engine::UiImage> playerPortrait;
  engine::Ref<engine::UiSlider> HpSlider;  // range 0..1
  bool isPlayer = false;

  void on_enable() override;
  void on_disable() override;
  void start() override;

  void UpdateHealth(float percentage, engine::SceneObject* go);
  void SetPlayerPortraitAndName();
  void HideOnDestroy();

 private:
  void UpdateEnemyHealth(float percentage, engine::SceneObject& go);

  engine::SubscriptionId subscription_ = 0;
  engine::ObjectRef shownEnemy_;  // the enemy the bar shows now
};

}  // namespace game
