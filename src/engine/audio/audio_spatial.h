#pragma once
// Where a positional sound is heard from: the listener (the main camera), how loud a source is
// at a distance, and how it is panned between the ears. Pure functions, so that the main thread
// works out each source's two channel gains once a frame and the mixer only multiplies.

#include <optional>

#include "engine/core/math.h"

namespace engine {

class Engine;

// How a positional source fades between its min and max distance.
enum class AudioRolloff {
  kLogarithmic,  // min/distance, as sound falls off in the open; held at its max-distance level
  kLinear,       // straight from full at min to silent at max
};

struct AudioListener {
  Vec3 position;
  Quat rotation;  // looks along rotation * +z, right is rotation * +x

  // The main camera's pose; none without a main camera.
  static std::optional<AudioListener> find(Engine& engine);
};

// The two channel gains of a playback: 1, 1 is the clip as recorded.
struct StereoGains {
  float left = 1;
  float right = 1;
  StereoGains operator*(float k) const { return {left * k, right * k}; }
  bool operator==(const StereoGains&) const = default;
};

// 1 inside `min_distance`, then falling by `rolloff` to its level at `max_distance`. A max
// below the min counts as the min.
float distance_attenuation(float distance, float min_distance, float max_distance,
                           AudioRolloff rolloff);

// Equal-power pan for `pan` in -1 (left) .. 1 (right). The centre is 1, 1 and the power
// (left² + right²) is the same at every pan, so panning never makes a sound louder or quieter.
StereoGains equal_power_pan(float pan);

// -1 .. 1: how far to the listener's right `source` lies, by the direction to it; 0 when the
// source is on the listener.
float pan_towards(const AudioListener& listener, Vec3 source);

struct SpatialSettings {
  float spatial_blend = 0;  // 0 flat, 1 fully positional
  float min_distance = 8;
  float max_distance = 50;
  AudioRolloff rolloff = AudioRolloff::kLogarithmic;
};

// The gains of a source at `position` heard by `listener`: flat (1, 1) blended towards the
// attenuated, panned gains by the spatial blend. Without a listener every sound is flat.
StereoGains spatial_gains(const SpatialSettings& settings, Vec3 position,
                          const std::optional<AudioListener>& listener);

}  // namespace engine
