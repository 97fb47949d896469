/*
 * Queues PlayMusic by the name under which bind registers it, so the two strings must stay the
 * same; music is read when the delay ends.
 */
#include "units/play_music_on_start.h"

#include "units/global_audio_player.h"

namespace game {

void PlayMusicOnStart::bind(engine::TypeBuilder<PlayMusicOnStart>& type) {
  type.field("music", &PlayMusicOnStart::music, "name of the audio item to loop")
      .field("delay", &PlayMusicOnStart::delay, "game seconds after the scene starts")
      .operation("PlayMusic", &PlayMusicOnStart::PlayMusic);
}

void PlayMusicOnStart::start() {
  invoke("PlayMusic", delay);
}

void PlayMusicOnStart::PlayMusic() {
  GlobalAudioPlayer::PlayMusic(engine(), music);
}

}  // namespace game
