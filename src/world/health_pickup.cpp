/*
 * Gives hit points to the first tagged player found close enough, then removes itself. The players
 * are collected once at start, and their distances are measured on each late update until one
 * qualifies. AddHealthToPlayer does the rest and is also bound as an operation, so it checks its
 * own preconditions.
 */
#include "world/health_pickup.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "units/global_audio_player.h"
#include "units/health_system.h"

namespace game {

void HealthPickup::bind(engine::TypeBuilder<HealthPickup>& type) {
  type.field("RestoreHP", &HealthPickup::RestoreHP, "hit points given back")
      .field("pickupSFX", &HealthPickup::pickupSFX)
      .field("pickupEffect", &HealthPickup::pickupEffect, "template")
      .field("pickUpRange", &HealthPickup::pickUpRange)
      .field("Players", &HealthPickup::Players)
      .operation("AddHealthToPlayer", &HealthPickup::AddHealthToPlayer);
}

void HealthPickup::start() {
  // Any bound entries are dropped in favour of the tag search. An object tagged later is not
  // added.
  Players.clear();
  for (engine::SceneObject* player : engine().find_all_with_tag("Player"))
    Players.emplace_back(player);
}

void HealthPickup::late_update() {
  const engine::Vec3 here = object().position();
  for (const engine::ObjectRef& ref : Players) {
    engine::SceneObject* player = ref.get();
    // The range itself is outside: with pickUpRange 1, a player at 0.99 collects and one at
    // exactly 1 does not.
    if (!player || (player->position() - here).length() >= pickUpRange) continue;
    AddHealthToPlayer(player);
    return;  // the pickup is used up
  }
}

void HealthPickup::AddHealthToPlayer(engine::SceneObject* player) {
  // Once removal has been requested, a further call must not heal again.
  if (!player || object().is_destroying()) return;
  if (auto* health = player->get_component<HealthSystem>())
    health->AddHealth(RestoreHP);
  else
    engine().log().warning("no health system found on GameObject '" + player->name() + "'.");
  const engine::Vec3 here = object().position();
  if (engine::SceneObject* effect = pickupEffect.get())
    engine().instantiate(*effect, here, engine::Quat::identity());
  if (!pickupSFX.empty()) GlobalAudioPlayer::PlaySFXAtPosition(engine(), pickupSFX, here);
  engine().destroy(object());
}

}  // namespace game
