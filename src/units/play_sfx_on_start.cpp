/*
 * Passes its own object both as the source of the position and as the sound's parent, through the
 * overload that takes one.
 */
#include "units/play_sfx_on_start.h"

#include "engine/core/engine.h"
#include "units/global_audio_player.h"

namespace game {

void PlaySFXOnStart::bind(engine::TypeBuilder<PlaySFXOnStart>& type) {
  type.field("sfx", &PlaySFXOnStart::sfx, "name of the sound in the audio player's list");
}

void PlaySFXOnStart::start() {
  GlobalAudioPlayer::PlaySFXAtPosition(engine(), sfx, object().position(), &object());
}

}  // namespace game
