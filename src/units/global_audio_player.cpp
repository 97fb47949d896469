/*
 * Looks up the shared record of the engine passed in and forwards each request to the AudioPlayer
 * it refers to. The reference is resolved anew on every call, so a player that registers later
 * takes over from the next sound on.
 */
#include "units/global_audio_player.h"

#include "engine/core/engine.h"
#include "units/audio_player.h"

namespace game {

GlobalAudioPlayer& GlobalAudioPlayer::of(engine::Engine& engine) {
  return engine.statics<GlobalAudioPlayer>();
}

void GlobalAudioPlayer::PlaySFX(engine::Engine& engine, const std::string& name) {
  if (AudioPlayer* player = of(engine).audioPlayer.get()) player->playSFX(name);
}

void GlobalAudioPlayer::PlaySFXAtPosition(engine::Engine& engine, const std::string& name,
                                          engine::Vec3 position) {
  // No parent is passed, so the choice is left to AudioPlayer; a sound that belongs to one object
  // goes through the overload below.
  if (AudioPlayer* player = of(engine).audioPlayer.get()) player->playSFXAtPosition(name, position);
}

void GlobalAudioPlayer::PlaySFXAtPosition(engine::Engine& engine, const std::string& name,
                                          engine::Vec3 position, engine::SceneObject* parent) {
  if (AudioPlayer* player = of(engine).audioPlayer.get()) {
    player->playSFXAtPosition(name, position, parent);
  }
}

void GlobalAudioPlayer::PlayMusic(engine::Engine& engine, const std::string& name) {
  if (AudioPlayer* player = of(engine).audioPlayer.get()) player->playMusic(name);
}

}  // namespace game
