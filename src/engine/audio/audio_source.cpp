/*
 * Keeps the state of one playback and moves it along. play() and play_one_shot() fetch a clip and
 * reset the state through begin_playback(); advance() then adds real time until the clip ends,
 * where it wraps or stops. While enabled, the source is in the engine's AudioWorld list, from
 * which the audio system advances it and reads its time, gains and playback id.
 */
#include "engine/audio/audio_source.h"

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_world.h"
#include "engine/core/engine.h"

namespace engine {

void AudioSource::bind(TypeBuilder<AudioSource>& type) {
  type.field("clip", &AudioSource::clip, "path under assets/, e.g. audio/punch.wav")
      .field("volume", &AudioSource::volume, "0..1")
      .field("mute", &AudioSource::mute)
      .field("loop", &AudioSource::loop)
      .field("play_on_awake", &AudioSource::play_on_awake)
      .field("spatial_blend", &AudioSource::spatial_blend, "0 flat (music, UI) .. 1 positional")
      .field("min_distance", &AudioSource::min_distance, "full volume up to this distance")
      .field("max_distance", &AudioSource::max_distance, "no further fading beyond")
      .field("rolloff", &AudioSource::rolloff, "Logarithmic or Linear")
      .operation("Play", &AudioSource::play)
      .operation("Stop", &AudioSource::stop)
      .operation("Pause", &AudioSource::pause)
      .operation("UnPause", &AudioSource::unpause);
}

AudioSource* AudioSource::play_clip_at_point(Engine& engine, std::string_view clip_path,
                                             Vec3 position, float volume) {
  SceneObject& o = engine.create_object("One shot audio");
  o.set_position(position);
  auto& source = o.add_component<AudioSource>();
  source.clip = std::string(clip_path);
  source.volume = volume;
  source.spatial_blend = 1;
  source.destroy_when_done = true;
  source.play();
  // play() reports no failure, so a clip that did not load shows only as a source that is not
  // playing. The temporary object is removed here because advance() would never reach the end of a
  // clip for it.
  if (!source.is_playing()) {
    engine.destroy(o);
    return nullptr;
  }
  return &source;
}

StereoGains AudioSource::output_gains(const std::optional<AudioListener>& listener) const {
  return spatial_gains(spatial_settings(), object().position(), listener) * effective_volume();
}

void AudioSource::awake() {
  if (play_on_awake) play();
}

void AudioSource::preload() {
  AudioClips::of(engine()).get(engine(), clip);
}

void AudioSource::on_enable() {
  AudioWorld::of(engine()).sources.add(this);
}

void AudioSource::on_disable() {
  // Stopping also rewinds, so enabling the source again does not resume the old playback.
  stop();
  AudioWorld::of(engine()).sources.remove(this);
}

void AudioSource::begin_playback(std::shared_ptr<const AudioClip> clip_data, float scale) {
  current_ = std::move(clip_data);
  // A null clip leaves the source stopped, whatever it played before.
  playing_ = current_ != nullptr;
  paused_ = false;
  position_ = 0;
  one_shot_scale_ = scale;
  // The mixer tells voices apart by this number, so a restart of the same clip begins as a new
  // voice instead of carrying on.
  playback_id_ = AudioWorld::of(engine()).next_playback_id++;
}

void AudioSource::play() {
  if (!is_active_and_enabled()) return;
  one_shot_ = false;
  begin_playback(AudioClips::of(engine()).get(engine(), clip), 1);
}

void AudioSource::play_one_shot(std::string clip_path, float volume_scale) {
  if (!is_active_and_enabled()) return;
  one_shot_ = true;
  begin_playback(AudioClips::of(engine()).get(engine(), clip_path), volume_scale);
}

void AudioSource::stop() {
  playing_ = false;
  paused_ = false;
  position_ = 0;
}

void AudioSource::pause() {
  // A stopped source is never marked as paused.
  if (playing_) paused_ = true;
}

void AudioSource::unpause() {
  paused_ = false;
}

double AudioSource::clip_length() const {
  if (current_) return current_->length_seconds();
  // Not played yet: the authored clip, so that callers can plan with its length.
  if (clip.empty()) return 0;
  const auto c = AudioClips::of(engine()).get(engine(), clip);
  return c ? c->length_seconds() : 0;
}

void AudioSource::advance(double seconds) {
  if (!is_playing() || !current_) return;
  position_ += seconds;
  const double length = current_->length_seconds();
  if (position_ < length) return;
  if (loop && !one_shot_ && length > 0) {
    // Subtracting keeps the overshoot, also over several rounds: 2.5 s into a 1 s clip becomes 0.5
    // s. The length check above keeps an empty clip from looping here forever.
    while (position_ >= length)
      position_ -= length;
  } else {
    stop();
    // Has to come last: between frames destroy() frees this source at once.
    if (destroy_when_done) engine().destroy(object());
  }
}

}  // namespace engine
