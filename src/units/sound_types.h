#pragma once
// Registration of the sound players and the camera shake for content files.

namespace engine {
class TypeRegistry;
}

namespace game {

// AudioItem, AudioPlayer, PlaySFXOnStart, PlayMusicOnStart, playFX, CamShake.
void register_sound_types(engine::TypeRegistry& registry);

}  // namespace game
