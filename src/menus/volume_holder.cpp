/*
 * Prepares the volumes when the component wakes: each is looked up with 0.5 as its fallback, and
 * the sound volume is copied to the shared statics.
 */
#include "menus/volume_holder.h"

#include "engine/core/engine.h"
#include "menus/audio_settings.h"
#include "menus/sound_volume_statics.h"

namespace game {

void GameManager1::bind(engine::TypeBuilder<GameManager1>& /*type*/) {}

void GameManager1::awake() {
  // The result is not needed; the call is there so that a first music volume gets stored.
  StoredVolumeOr(engine(), AudioKind::kMusic, kFirstVolume);
  engine().statics<GameManager1Statics>().sound_volume =
      StoredVolumeOr(engine(), AudioKind::kSound, kFirstVolume);
}

void register_volume_holder_types(engine::TypeRegistry& registry) {
  registry.add<GameManager1>();
}

}  // namespace game
