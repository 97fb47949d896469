/*
 * Hands a weapon lying in the level to whoever takes it. Touching the trigger only sends messages
 * to the player; the handover happens when `OnPickup` runs, which shows the effect, plays the
 * sound, gives the weapon and destroys the item. `playerinRange` ties enter to exit, so that one
 * stay on the item sends its messages once.
 */
#include "world/weapon_pickup.h"

#include "enemies/enemy_ai.h"
#include "engine/core/engine.h"
#include "engine/physics/collider.h"
#include "player/player_combat.h"
#include "units/global_audio_player.h"

namespace game {

void WeaponPickup::bind(engine::TypeBuilder<WeaponPickup>& type) {
  type.field("weapon", &WeaponPickup::weapon, "the weapon lying here")
      .field("ANim_Trigger", &WeaponPickup::ANim_Trigger, "animation trigger a picker plays")
      .field("SFX", &WeaponPickup::SFX, "sound effect of the pickup")
      .field("pickupEffect", &WeaponPickup::pickupEffect, "effect template shown when taken")
      .field("pickUpRange", &WeaponPickup::pickUpRange)
      .field("playerinRange", &WeaponPickup::playerinRange, "the player standing on it")
      .operation("OnPickup", &WeaponPickup::OnPickup)
      .operation("GiveWeaponToPlayer", &WeaponPickup::GiveWeaponToPlayer);
}

void WeaponPickup::on_trigger_enter(engine::Collider& other) {
  engine::SceneObject& player = other.object();
  if (!player.compare_tag("Player") || playerinRange) return;
  playerinRange = player.ref();
  // Walking onto the weapon picks it up.
  player.send_message("ItemInRange", &object());
  // This message names no item, so the one before it has to tell the player which item is meant.
  player.send_message("interactWithItem");
}

void WeaponPickup::on_trigger_exit(engine::Collider& other) {
  engine::SceneObject& player = other.object();
  if (!player.compare_tag("Player")) return;
  player.send_message("ItemOutOfRange", &object());
  // Forgetting the player lets the next entry announce the item again.
  playerinRange.reset();
}

void WeaponPickup::OnPickup(engine::SceneObject* player) {
  if (const engine::SceneObject* effect = pickupEffect.get()) {
    engine().instantiate(*effect, object().position(), effect->local_rotation());
  }
  if (!SFX.empty()) GlobalAudioPlayer::PlaySFX(engine(), SFX);
  // The handover comes before the destroy because it still reads `weapon` from this component.
  GiveWeaponToPlayer(player);
  engine().destroy(object());
}

void WeaponPickup::GiveWeaponToPlayer(engine::SceneObject* player) {
  if (!player) return;
  if (PlayerCombat* combat = player->get_component<PlayerCombat>()) {
    combat->equipWeapon(combat->Gun);
    return;
  }
  // An enemy that bent down for a knife or a stone holds it and throws it at the fighter;
  // taking it away for nothing would only make the item vanish.
  if (EnemyAI* enemy = player->get_component<EnemyAI>()) {
    // Needs an enemy with free hands and a weapon with a hand model; otherwise the enemy stays as
    // it was.
    if (!enemy->Is_Equip && weapon.playerHandPrefab) enemy->equipWeapon(weapon);
  }
}

}  // namespace game
