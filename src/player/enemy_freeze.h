#pragma once
// EnemyFreeze: the freeze power behind the HUD's freeze button. It sits on the freeze's
// countdown label (the object tagged "Time_Controller") and answers the same "Start_Work" the
// HUD sends the countdown, so the power lasts what the label counts: every living enemy on the
// street stands frozen in its pose for `Duration` seconds, its brain switched off and its
// animation stopped, and iced over (its meshes tinted toward `Tint`) so the player sees it.
// Blows still land and kill.

#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/type_registry.h"
#include "engine/render/mesh_renderer.h"

namespace game {

class EnemyFreeze : public engine::Component {
 public:
  static constexpr std::string_view kTypeName = "EnemyFreeze";
  static void bind(engine::TypeBuilder<EnemyFreeze>& type);

  void update() override;
  void on_disable() override { Thaw(); }

  void Start_Work();
  bool Frozen() const { return remaining_ > 0; }

  float Duration = 7;
  engine::Color Tint{0.6f, 0.85f, 1.0f, 1.0f};
  float TintAmount = 0.6f;  // 0 keeps the enemy's own colours, 1 paints it all `Tint`

 private:
  struct Iced {
    engine::Ref<engine::MeshRenderer> mesh;
    engine::Color own;
  };
  struct Held {
    engine::ObjectRef enemy;
    bool brain_was_on = true;
    std::vector<Iced> meshes;
  };
  void Ice(Held& held) const;
  // Holds the frozen enemies still; the brain is switched off again every frame because a blow
  // or the enemy manager may switch it back on.
  void Hold(const Held& held) const;
  void Thaw();
  std::vector<Held> frozen_;
  float remaining_ = 0;
};

}  // namespace game
