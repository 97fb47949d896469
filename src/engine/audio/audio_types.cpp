/*
 * Registers the audio source component and the rolloff names that content files may use for it.
 */
#include "engine/audio/audio_types.h"

#include "engine/audio/audio_source.h"
#include "engine/core/type_registry.h"

namespace engine {

void register_audio_types(TypeRegistry& registry) {
  registry.add_enum<AudioRolloff>("AudioRolloff", {{"Logarithmic", AudioRolloff::kLogarithmic},
                                                   {"Linear", AudioRolloff::kLinear}});
  registry.add<AudioSource>();
}

}  // namespace engine
