#pragma once
// The class-wide way to play a sound by name from anywhere in the game: through the audio
// player that registered last. With none registered, or while the class-wide sound volume is
// 0, nothing plays.

#include <string>

#include "engine/core/handle.h"
#include "engine/core/math.h"

namespace engine {
class Engine;
class SceneObject;
}  // namespace engine

namespace game {

class AudioPlayer;

// One per running game: engine.statics<GlobalAudioPlayer>().
struct GlobalAudioPlayer {
  engine::Ref<AudioPlayer> audioPlayer;

  static GlobalAudioPlayer& of(engine::Engine& engine);
  static void PlaySFX(engine::Engine& engine, const std::string& name);
  // Under the audio player's root object.
  static void PlaySFXAtPosition(engine::Engine& engine, const std::string& name,
                                engine::Vec3 position);
  static void PlaySFXAtPosition(engine::Engine& engine, const std::string& name,
                                engine::Vec3 position, engine::SceneObject* parent);
  static void PlayMusic(engine::Engine& engine, const std::string& name);
};

}  // namespace game
