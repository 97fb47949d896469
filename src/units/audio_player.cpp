/*
 * Plays sounds by name from AudioList, where several items may share a name. Both kinds of effect
 * pass Audible and then HasItem before they walk the list; flat ones share source, while
 * positional ones get an object of their own. Music does not ask Audible and leaves muting to the
 * music_sound_on_off attached to it. awake() has to come first, as it finds source and takes over
 * the volumes from the settings.
 */
#include "units/audio_player.h"

#include "engine/audio/audio_clip.h"
#include "engine/core/engine.h"
#include "menus/music_sound_on_off.h"
#include "menus/sound_volume_statics.h"
#include "units/game_settings.h"
#include "units/global_audio_player.h"

namespace game {

void AudioPlayer::bind(engine::TypeBuilder<AudioPlayer>& type) {
  type.field("AudioList", &AudioPlayer::AudioList, "every sound the game plays by name")
      .field("source", &AudioPlayer::source, "plays flat sounds; the source on this object")
      .field("musicVolume", &AudioPlayer::musicVolume, "0..1; from the settings asset")
      .field("sfxVolume", &AudioPlayer::sfxVolume, "0..1; from the settings asset")
      .operation("playSFX", &AudioPlayer::playSFX)
      .operation("playMusic", &AudioPlayer::playMusic);
}

void AudioPlayer::preload() {
  engine::AudioClips& clips = engine::AudioClips::of(engine());
  for (const AudioItem& item : AudioList) {
    for (const std::string& path : item.clip)
      clips.get(engine(), path);
  }
}

// The player that awakes last replaces the one registered before it. A missing source silences
// only playSFX, because positional sounds and music create their own. When no settings can be
// loaded, the volumes already in the fields stay.
void AudioPlayer::awake() {
  GlobalAudioPlayer::of(engine()).audioPlayer = this;
  source = object().get_component<engine::AudioSource>();
  if (!source) {
    engine().log().once(engine::LogLevel::kWarning,
                        "No audio source found on " + object().name() + ": flat sounds are silent");
  }
  if (const auto settings = GameSettings::Load(engine())) {
    musicVolume = settings->MusicVolume;
    sfxVolume = settings->SFXVolume;
  }
}

bool AudioPlayer::Audible(const std::string& name) const {
  // An empty name counts as a wish for silence, so it ends here and is not reported as unknown.
  if (name.empty()) return false;
  return engine().statics<GameManager1Statics>().sound_volume > 0;
}

// Tells a name that no item carries from an item that merely has no clips; only the first is
// reported.
bool AudioPlayer::HasItem(const std::string& name) const {
  for (const AudioItem& item : AudioList) {
    if (item.name == name) return true;
  }
  return false;
}

void AudioPlayer::ReportUnknown(const std::string& name) const {
  engine().log().once(
      engine::LogLevel::kWarning, "AudioPlayer: no sound '" + name + "'",
      "AudioPlayer: no sound named '" + name + "' in the audio list of " + object().name());
}

void AudioPlayer::playSFX(std::string name) {
  if (!Audible(name)) return;
  if (!HasItem(name)) return ReportUnknown(name);
  engine::AudioSource* flat = source.get();
  if (!flat) return;
  for (const AudioItem& item : AudioList) {
    if (item.name != name) continue;
    const std::string* clip = item.RandomClip(engine().random());
    // An item without variants is passed over, and later items of the same name still get their
    // turn.
    if (!clip) continue;
    flat->play_one_shot(*clip);
    flat->volume = sfxVolume;
    flat->loop = item.loop;
  }
}

void AudioPlayer::playSFXAtPosition(const std::string& name, engine::Vec3 position) {
  playSFXAtPosition(name, position, &object().root());
}

void AudioPlayer::playSFXAtPosition(const std::string& name, engine::Vec3 position,
                                    engine::SceneObject* parent) {
  if (!Audible(name)) return;
  if (!HasItem(name)) return ReportUnknown(name);
  const float now = static_cast<float>(engine().time().time());
  // Taken by plain reference, not const, because MarkPlayed has to write the time into the list's
  // own item; on a copy the interval would never take effect.
  for (AudioItem& item : AudioList) {
    if (item.name != name) continue;
    // This leaves the whole call, so later items of the same name are dropped too, while earlier
    // ones have already been started. With MinTimeBetweenCall at 0.1, a play at 2.00 s blocks one
    // at 2.05 s and lets one at 2.15 s through.
    if (item.TooSoon(now)) return;
    // Marked before a clip is picked, so an item without variants starts its interval as well.
    item.MarkPlayed(now);
    const std::string* clip = item.RandomClip(engine().random());
    if (!clip) continue;
    // A separate object per play lets sounds overlap at different places, each with its own
    // position and lifetime.
    engine::SceneObject& o = engine().create_object(name, parent);
    o.set_position(position);
    auto& at_point = o.add_component<engine::AudioSource>();
    at_point.clip = *clip;
    at_point.volume = sfxVolume;
    at_point.spatial_blend = 1;  // heard from where it happens, by the camera
    at_point.loop = item.loop;
    // The player's sound settings govern it from the first sample on.
    music_sound_on_off::Attach(o, /*music=*/false);
    at_point.play();
    // A looping sound stays as long as the object it was played under.
    if (!item.loop) engine().destroy(o, at_point.clip_length());
  }
}

void AudioPlayer::playMusic(std::string name) {
  engine::SceneObject& o = engine().create_object("Music");
  auto& music = o.add_component<engine::AudioSource>();
  for (const AudioItem& item : AudioList) {
    if (item.name != name || item.clip.empty()) continue;
    music.clip = item.clip.front();
    music.loop = true;
    music.volume = musicVolume;
    music.play();
  }
  // Muted and set by the player's music settings like every other music source.
  music_sound_on_off::Attach(o, /*music=*/true);
  // Checked against the whole list rather than inside the loop, so a known item without clips is
  // not reported as an unknown name.
  if (!name.empty() && !HasItem(name)) ReportUnknown(name);
}

}  // namespace game
