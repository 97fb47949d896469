#pragma once
// On a cleared wave's area: when the player walks into it, the table-driven wave controller
// (on the object tagged "wavesystem", if the level has one) sends the opening group of its
// current wave, the hand that invited the player on goes away, and the area's own animation
// (a barrier that opens, say) starts. It reacts to every entry by the player.

#include <string_view>

#include "engine/core/component.h"
#include "engine/core/type_registry.h"

namespace game {

class EnemyWave_System;

class AreaColliderTrigger : public engine::Component {
 public:
  static constexpr std::string_view kTypeName = "AreaColliderTrigger";
  static void bind(engine::TypeBuilder<AreaColliderTrigger>& type);

  engine::Ref<EnemyWave_System> Wave_System;

  void start() override;
  void on_trigger_enter(engine::Collider& other) override;
};

}  // namespace game
