#pragma once
// Registration of the audio components for content files.

namespace engine {

class TypeRegistry;

// AudioSource.
void register_audio_types(TypeRegistry& registry);

}  // namespace engine
