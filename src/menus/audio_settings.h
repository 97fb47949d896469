#pragma once
// The player's four audio settings as every audio source of every scene follows them: the music
// and the sound-effect mute ("Music" / "Sound", "yes" = muted) and their volumes
// ("music_value" / "sound_value", 0..1). They are read from the preferences at most once a
// frame and shared by every source that asks in that frame, so a street full of positional
// sounds costs one read; the game's own writers below refresh the shared copy at once, so a
// press is heard on the same frame.

#include <cstdint>
#include <string_view>

namespace engine {
class Engine;
}

namespace game {

enum class AudioKind { kMusic, kSound };

struct AudioLevel {
  float volume = 0;  // 0..1; a volume never stored reads as silence
  bool mute = false;
};

// Which preferences govern `kind`.
std::string_view MuteKey(AudioKind kind);
std::string_view VolumeKey(AudioKind kind);

// What a source of `kind` plays at now.
AudioLevel CurrentAudioLevel(engine::Engine& engine, AudioKind kind);

// The game's writers: store the value at once and let every source hear it this frame. The
// volume is clamped to 0..1; the sound volume also goes to the class-wide effect volume that
// the effect players consult.
void StoreMute(engine::Engine& engine, AudioKind kind, bool muted);
void StoreVolume(engine::Engine& engine, AudioKind kind, float volume);
// The stored volume, after storing `fallback` when there is none.
float StoredVolumeOr(engine::Engine& engine, AudioKind kind, float fallback);

}  // namespace game
