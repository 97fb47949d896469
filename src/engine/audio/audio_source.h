#pragma once
// Plays a clip, once or looped, with a volume and a mute switch. Whether it is playing and how
// far it has got are kept here, on real time, the same with and without a sound device; the
// mixer only follows. A source stops when its object is deactivated.
//
// A source with a spatial blend above 0 is heard from its object's position by the main
// camera: full inside `min_distance`, fading by `rolloff` out to `max_distance`, and panned
// towards the side it lies on. Flat sources (blend 0: music, clicks) play as recorded.

#include <memory>
#include <string>

#include "engine/audio/audio_spatial.h"
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/type_registry.h"

namespace engine {

class Engine;
struct AudioClip;

class AudioSource : public Component {
 public:
  static constexpr std::string_view kTypeName = "AudioSource";
  static void bind(TypeBuilder<AudioSource>& type);

  // Plays `clip` once, fully positional, at `position` on a temporary object that goes when the
  // clip ends.
  static AudioSource* play_clip_at_point(Engine& engine, std::string_view clip, Vec3 position,
                                         float volume = 1);

  std::string clip;  // path under the content folder, e.g. "audio/punch.wav"
  float volume = 1;  // 0..1
  bool mute = false;
  bool loop = false;
  bool play_on_awake = false;
  float spatial_blend = 0;                              // 0 flat .. 1 fully positional
  float min_distance = SpatialSettings{}.min_distance;  // full volume up to here
  float max_distance = SpatialSettings{}.max_distance;  // no further fading beyond
  AudioRolloff rolloff = AudioRolloff::kLogarithmic;

  void play();
  void stop();
  void pause();
  void unpause();
  // Plays `clip_path` once over whatever this source plays, without changing `clip`.
  void play_one_shot(std::string clip_path, float volume_scale = 1);
  bool is_playing() const { return playing_ && !paused_; }
  // Seconds into the clip.
  double time() const { return position_; }
  // Length of the current clip in seconds; 0 without a clip.
  double clip_length() const;
  const std::shared_ptr<const AudioClip>& current_clip() const { return current_; }
  float effective_volume() const { return mute ? 0.0f : mathf::clamp01(volume) * one_shot_scale_; }
  SpatialSettings spatial_settings() const {
    return {spatial_blend, min_distance, max_distance, rolloff};
  }
  // What reaches each ear from this source heard by `listener`, before the master volume:
  // the effective volume times the spatial gains.
  StereoGains output_gains(const std::optional<AudioListener>& listener) const;
  // A number the mixer knows this playback by; it changes with every play().
  unsigned long long playback_id() const { return playback_id_; }

  // Audio system side: moves the playback on by `seconds` of real time.
  void advance(double seconds);
  bool destroy_when_done = false;

  void awake() override;
  void preload() override;
  void on_enable() override;
  void on_disable() override;

 private:
  void begin_playback(std::shared_ptr<const AudioClip> clip_data, float scale);

  std::shared_ptr<const AudioClip> current_;
  std::string loaded_path_;
  bool playing_ = false;
  bool paused_ = false;
  bool one_shot_ = false;
  float one_shot_scale_ = 1;
  double position_ = 0;
  unsigned long long playback_id_ = 0;
};

}  // namespace engine
