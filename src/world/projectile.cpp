/*
 * Launches the shot at start and settles its contacts as trigger events. Each contact is sorted by
 * tag into HitEnemy or HitPlayer, which decide whether the damage record is delivered. Both end in
 * DestroyIfSpent, where destroyOnHit chooses between removal and flying on. The spawner has to set
 * direction before start runs, since facing and velocity are worked out only there.
 */
#include "world/projectile.h"

#include "enemies/enemy_ai.h"
#include "engine/core/engine.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"

namespace game {

void Projectile::bind(engine::TypeBuilder<Projectile>& type) {
  type.field("Player", &Projectile::Player, "the player; found on start")
      .field("speed", &Projectile::speed, "units/s along the street")
      .field("direction", &Projectile::direction, "Right or Left; set by the spawner")
      .field("destroyOnHit", &Projectile::destroyOnHit, "a hit removes the projectile")
      .field("EffectOnSpawn", &Projectile::EffectOnSpawn, "effect template shown at the start")
      .field("damage", &Projectile::damage, "the attack it delivers; set by the spawner");
}

void Projectile::start() {
  // Right means a half turn about the vertical axis; every other value keeps the unrotated pose.
  const engine::Quat facing =
      direction == DIRECTION::Right ? engine::Quat::euler(0, 180, 0) : engine::Quat::identity();
  object().set_rotation(facing);
  if (auto* body = get_component<engine::Rigidbody>()) {
    body->set_rotation(facing);
    body->set_velocity({speed * static_cast<float>(sign_of(direction)), 0, 0});
  }
  // As a trigger the shot reports contacts to on_trigger_enter without being pushed off course by
  // them.
  if (auto* collider = get_component<engine::Collider>()) collider->set_is_trigger(true);
  if (const engine::SceneObject* effect = EffectOnSpawn.get()) {
    engine().instantiate(*effect, object().position(), effect->local_rotation());
  }
  Player = engine().find_with_tag("Player");
}

void Projectile::on_trigger_enter(engine::Collider& other) {
  engine::SceneObject& unit = other.object();
  // Leaving the thrower's own hand is no hit.
  if (spent_ || damage.inflictor == &unit) return;
  if (unit.compare_tag("Enemy")) {
    HitEnemy(unit);
  } else if (unit.compare_tag("Player")) {
    HitPlayer(unit);
  }
}

void Projectile::HitEnemy(engine::SceneObject& enemy) {
  const EnemyAI* ai = enemy.get_component<EnemyAI>();
  if (!ai || !ai->TargetVisible()) {
    DestroyIfSpent();  // an enemy off screen stops the shot without harm
    return;
  }
  IDamagable* victim = enemy.get_component<IDamagable>();
  const engine::SceneObject* player = Player.get();
  // Reach is measured from the player: without one, no enemy is within it.
  const bool in_reach =
      player && engine::Vec3::distance(player->position(), enemy.position()) <= kReachFromPlayer;
  // The limit is inclusive: an enemy exactly 5 units from the player is hit, while one at 5.1 is
  // passed and the shot stays live.
  if (!victim || !in_reach) return;  // flies on
  victim->Hit(damage);
  DestroyIfSpent();
}

void Projectile::HitPlayer(engine::SceneObject& player) {
  IDamagable* victim = player.get_component<IDamagable>();
  if (!victim) return;
  victim->Hit(damage);
  if (!destroyOnHit) return;
  // The throw paused every enemy; the blow that lands lets them go on.
  for (engine::SceneObject* enemy : engine().find_all_with_tag("Enemy")) {
    if (EnemyAI* ai = enemy->get_component<EnemyAI>()) ai->enableAI = true;
  }
  DestroyIfSpent();
}

// With destroyOnHit off this does nothing, so spent_ stays false and the same shot can strike
// further units. Otherwise the flag is set along with the removal request, and on_trigger_enter
// checks it before handling another contact.
void Projectile::DestroyIfSpent() {
  if (!destroyOnHit) return;
  spent_ = true;
  engine().destroy(object());
}

}  // namespace game
