/*
 * Gives access to the audio state kept per engine.
 */
#include "engine/audio/audio_world.h"

#include "engine/core/engine.h"

namespace engine {

AudioWorld& AudioWorld::of(Engine& engine) {
  return engine.statics<AudioWorld>();
}

}  // namespace engine
