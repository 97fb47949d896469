/*
 * Compares its distance to the players gathered at start late in each frame, and the first one in
 * range takes the coin. Taking it hands the payment to the collector, plays the sound and destroys
 * the object. A player spawned after start is not in the list and cannot take it by walking up.
 */
#include "world/coin_pickup.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "units/global_audio_player.h"
#include "world/collect_coin.h"

namespace game {

void CoinPickup::bind(engine::TypeBuilder<CoinPickup>& type) {
  type.field("pickUpRange", &CoinPickup::pickUpRange, "distance at which the fighter takes it")
      .field("pickupSFX", &CoinPickup::pickupSFX, "sound played when taken")
      .field("Players", &CoinPickup::Players)
      .field("collector", &CoinPickup::collector, "the HUD's collect_coin; found when unset")
      .operation("PickUp", &CoinPickup::PickUp);
}

void CoinPickup::start() {
  Players.clear();
  for (engine::SceneObject* player : engine().find_all_with_tag("Player"))
    Players.emplace_back(player);
  // A collector assigned in the scene wins over the search.
  if (!collector) collector = engine().find_object_of_type<collect_coin>();
}

void CoinPickup::late_update() {
  const engine::Vec3 here = object().position();
  for (const engine::ObjectRef& ref : Players) {
    engine::SceneObject* player = ref.get();
    // Players that are gone are skipped, and a distance exactly equal to pickUpRange is still out
    // of range.
    if (!player || (player->position() - here).length() >= pickUpRange) continue;
    PickUp();
    return;
  }
}

void CoinPickup::PickUp() {
  // PickUp is also bound as an operation, so it can be called from outside late_update; the guard
  // makes a repeated call do nothing, and one coin starts only one flight.
  if (picked_ || object().is_destroying()) return;
  picked_ = true;
  const engine::Vec3 here = object().position();
  if (collect_coin* coins = collector.get())
    coins->StartCoinMove(here.x, here.y, here.z);
  else  // a street without a HUD (the sandboxes) has nothing to pay into
    engine().log().once(engine::LogLevel::kInfo,
                        "CoinPickup: no collect_coin here; coins are not paid");
  if (!pickupSFX.empty()) GlobalAudioPlayer::PlaySFXAtPosition(engine(), pickupSFX, here);
  engine().destroy(object());
}

}  // namespace game
