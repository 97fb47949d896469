/*
 * Starts a wave when the player steps into a trigger volume. The controller is looked up once in
 * start, and each entry tests that stored reference, because the lookup may have found nothing.
 */
#include "enemies/area_collider_trigger.h"

#include "enemies/hand_pointer.h"
#include "enemies/table_wave_controller.h"
#include "engine/anim/animator.h"
#include "engine/core/engine.h"
#include "engine/physics/collider.h"

namespace game {

void AreaColliderTrigger::bind(engine::TypeBuilder<AreaColliderTrigger>& type) {
  type.field("Wave_System", &AreaColliderTrigger::Wave_System,
             "found at start on the object tagged \"wavesystem\"");
}

void AreaColliderTrigger::start() {
  engine::SceneObject* waves = engine().find_with_tag("wavesystem");
  Wave_System = waves ? waves->get_component<EnemyWave_System>() : nullptr;
}

void AreaColliderTrigger::on_trigger_enter(engine::Collider& other) {
  engine().log().info("triggered");
  if (!other.object().compare_tag("Player")) return;
  if (EnemyWave_System* waves = Wave_System.get()) {
    waves->Check_For_EnemySpawn(true);
    if (HandPointer* hand = engine().find_object_of_type<HandPointer>()) {
      hand->DeActivateHandPointer();
    }
  }
  // Outside the wave check, so the animator is switched on whether or not a controller was found.
  if (engine::Animator* animator = get_component<engine::Animator>()) animator->set_enabled(true);
}

}  // namespace game
