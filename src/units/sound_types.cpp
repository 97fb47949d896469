/*
 * Makes the audio and camera shake types known to the registry; AudioItem goes in through
 * add_struct as plain data, the rest through add.
 */
#include "units/sound_types.h"

#include "engine/core/type_registry.h"
#include "units/audio_item.h"
#include "units/audio_player.h"
#include "units/button_sounds.h"
#include "units/cam_shake.h"
#include "units/play_music_on_start.h"
#include "units/play_sfx_on_start.h"

namespace game {

void register_sound_types(engine::TypeRegistry& registry) {
  registry.add_struct<AudioItem>();
  registry.add<AudioPlayer>();
  registry.add<PlaySFXOnStart>();
  registry.add<PlayMusicOnStart>();
  registry.add<playFX>();
  registry.add<CamShake>();
}

}  // namespace game
