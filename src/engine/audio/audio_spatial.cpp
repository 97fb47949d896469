/*
 * Turns the pose of the main camera and of a source into two channel gains. spatial_gains() takes
 * the level from distance_attenuation() and the side from pan_towards(), shapes the side with
 * equal_power_pan(), and blends the product with the flat gains.
 */
#include "engine/audio/audio_spatial.h"

#include <algorithm>
#include <cmath>

#include "engine/core/scene_object.h"
#include "engine/render/camera.h"

namespace engine {

namespace {
// Keeps 1/distance finite for a min distance authored as 0.
constexpr float kSmallestMinDistance = 0.01f;
}  // namespace

std::optional<AudioListener> AudioListener::find(Engine& engine) {
  const Camera* camera = Camera::main(engine);
  if (!camera) return std::nullopt;
  return AudioListener{camera->object().position(), camera->object().rotation()};
}

float distance_attenuation(float distance, float min_distance, float max_distance,
                           AudioRolloff rolloff) {
  // Raising far to at least near keeps the fade from running backwards. With 8 and 50, a source at
  // 16 gets 8 / 16 = 0.5 logarithmic, or 34 / 42, about 0.81, linear.
  const float near = std::max(min_distance, kSmallestMinDistance);
  const float far = std::max(max_distance, near);
  if (distance <= near) return 1;
  const float d = std::min(distance, far);
  if (rolloff == AudioRolloff::kLinear) return far > near ? (far - d) / (far - near) : 0.0f;
  return near / d;
}

StereoGains equal_power_pan(float pan) {
  // Maps -1 .. 1 to 0 .. 90 degrees. The centre is 45 degrees, where cosine and sine are both
  // 0.707 and the factor √2 lifts them to 1; hard right gives 0 and 1.41.
  const float angle = (std::clamp(pan, -1.0f, 1.0f) + 1) * (kPi / 4);
  const float unity_at_centre = std::sqrt(2.0f);
  return {std::cos(angle) * unity_at_centre, std::sin(angle) * unity_at_centre};
}

float pan_towards(const AudioListener& listener, Vec3 source) {
  const Vec3 offset = source - listener.position;
  const float distance = offset.length();
  // No direction can be taken from so short an offset, and dividing by it could fail.
  if (distance < 1e-6f) return 0;
  const Vec3 right = listener.rotation * Vec3::right();
  return std::clamp(Vec3::dot(offset, right) / distance, -1.0f, 1.0f);
}

StereoGains spatial_gains(const SpatialSettings& settings, Vec3 position,
                          const std::optional<AudioListener>& listener) {
  const float blend = mathf::clamp01(settings.spatial_blend);
  if (!listener || blend == 0) return {};
  const float distance = Vec3::distance(position, listener->position);
  const float level = distance_attenuation(distance, settings.min_distance, settings.max_distance,
                                           settings.rolloff);
  const StereoGains positional = equal_power_pan(pan_towards(*listener, position)) * level;
  return {mathf::lerp(1, positional.left, blend), mathf::lerp(1, positional.right, blend)};
}

}  // namespace engine
