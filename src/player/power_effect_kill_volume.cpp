/*
 * Filters the bodies staying in a trigger by tag, then by the enemy's state, and messages those
 * that pass.
 */
#include "player/power_effect_kill_volume.h"

#include "enemies/enemy_ai.h"
#include "engine/core/scene_object.h"
#include "engine/physics/collider.h"

namespace game {

void ParticalCOntroller::on_trigger_stay(engine::Collider& other) {
  engine::SceneObject& unit = other.body_object();
  if (unit.tag() != "Enemy") return;
  const auto* ai = unit.get_component<EnemyAI>();
  if (!ai || ai->isDead || !ai->TargetVisible()) return;
  unit.send_message("Death");
}

}  // namespace game
