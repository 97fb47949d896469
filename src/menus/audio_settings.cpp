/*
 * Keeps the music and sound-effect settings in one cache per engine and writes changes through to
 * the preferences. Readers go through Fresh, which reloads both kinds when the store's stamp has
 * moved. Writers change the store first and then the cached copy, so a later read under the same
 * stamp sees the new value.
 */
#include "menus/audio_settings.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/platform/preferences.h"
#include "menus/sound_volume_statics.h"
#include "progress/pref_keys.h"

namespace game {

namespace {

// One per running game: the settings as read under the store's stamp `stamp`.
struct AudioSettingsCache {
  uint64_t stamp = 0;
  AudioLevel music;
  AudioLevel sound;
};

AudioSettingsCache& Fresh(engine::Engine& engine) {
  auto& cache = engine.statics<AudioSettingsCache>();
  const auto& prefs = engine::preferences(engine);
  if (cache.stamp == prefs.stamp()) return cache;
  for (AudioKind kind : {AudioKind::kMusic, AudioKind::kSound}) {
    AudioLevel& level = kind == AudioKind::kMusic ? cache.music : cache.sound;
    level.volume = prefs.get_float(VolumeKey(kind));
    // Anything but exactly "yes" plays.
    level.mute = prefs.get_string(MuteKey(kind)) == "yes";
  }
  // Taken after both kinds are loaded, so a matching stamp vouches for all four values.
  cache.stamp = prefs.stamp();
  return cache;
}

AudioLevel& Cached(engine::Engine& engine, AudioKind kind) {
  AudioSettingsCache& cache = Fresh(engine);
  return kind == AudioKind::kMusic ? cache.music : cache.sound;
}

}  // namespace

std::string_view MuteKey(AudioKind kind) {
  return kind == AudioKind::kMusic ? pref_keys::kMusic : pref_keys::kSound;
}

std::string_view VolumeKey(AudioKind kind) {
  return kind == AudioKind::kMusic ? pref_keys::kMusicValue : pref_keys::kSoundValue;
}

AudioLevel CurrentAudioLevel(engine::Engine& engine, AudioKind kind) {
  return Cached(engine, kind);
}

void StoreMute(engine::Engine& engine, AudioKind kind, bool muted) {
  engine::preferences(engine).set_string(MuteKey(kind), muted ? "yes" : "no");
  // Assigned after the write because Fresh returns the old copy when the stamp has not moved;
  // without this the change would wait for the next reload.
  Cached(engine, kind).mute = muted;
}

void StoreVolume(engine::Engine& engine, AudioKind kind, float volume) {
  // Clamped ahead of both the store and the cache, so 1.3 is kept as 1.0 in each.
  volume = std::clamp(volume, 0.0f, 1.0f);
  engine::preferences(engine).set_float(VolumeKey(kind), volume);
  Cached(engine, kind).volume = volume;
  if (kind == AudioKind::kSound) engine.statics<GameManager1Statics>().sound_volume = volume;
}

float StoredVolumeOr(engine::Engine& engine, AudioKind kind, float fallback) {
  auto& prefs = engine::preferences(engine);
  // A fallback of 1.5 is stored clamped, so the value read back is 1.0, not the argument.
  if (!prefs.has_key(VolumeKey(kind))) StoreVolume(engine, kind, fallback);
  return prefs.get_float(VolumeKey(kind));
}

}  // namespace game
