/*
 * Evaluates keyed curves: a time outside the keys is first folded back by the wrap mode of that
 * side, then the two keys around it are joined by a cubic Hermite segment. evaluate answers the
 * inputs that have no segment and puts the keys in time order before evaluate_sorted, which relies
 * on that order. Sorting works on a copy, so start_time and end_time search for their keys instead
 * of taking the ends of the list.
 */
#include "engine/anim/animation_curve.h"

#include <algorithm>
#include <cmath>

namespace engine {

void CurveKey::bind(TypeBuilder<CurveKey>& type) {
  type.field("time", &CurveKey::time, "seconds (or any unit the holder uses)")
      .field("value", &CurveKey::value)
      .field("in_tangent", &CurveKey::in_tangent, "slope arriving at the key")
      .field("out_tangent", &CurveKey::out_tangent, "slope leaving the key");
}

void AnimationCurve::bind(TypeBuilder<AnimationCurve>& type) {
  type.field("keys", &AnimationCurve::keys, "the keys; any order")
      .field("pre_wrap", &AnimationCurve::pre_wrap, "before the first key: clamp, loop, ping_pong")
      .field("post_wrap", &AnimationCurve::post_wrap, "after the last key: clamp, loop, ping_pong");
}

void register_curve_types(TypeRegistry& registry) {
  registry.add_enum<CurveWrap>("CurveWrap", {{"clamp", CurveWrap::kClamp},
                                             {"loop", CurveWrap::kLoop},
                                             {"ping_pong", CurveWrap::kPingPong}});
  registry.add_struct<CurveKey>();
  registry.add_struct<AnimationCurve>();
}

AnimationCurve AnimationCurve::linear(float t0, float v0, float t1, float v1) {
  // Two keys at one time have no slope; 0 avoids the division. From (1, 2) to (3, 8) the slope is
  // 6 / 2 = 3.
  const float slope = t1 == t0 ? 0.0f : (v1 - v0) / (t1 - t0);
  return AnimationCurve({{t0, v0, slope, slope}, {t1, v1, slope, slope}});
}

AnimationCurve AnimationCurve::constant(float t0, float t1, float value) {
  return AnimationCurve({{t0, value, 0, 0}, {t1, value, 0, 0}});
}

namespace {
bool earlier(const CurveKey& a, const CurveKey& b) {
  return a.time < b.time;
}

// Folds `time` into [start, end] by the wrap mode.
float wrap_time(float time, float start, float end, CurveWrap wrap) {
  const float range = end - start;
  if (range <= 0) return time;  // all keys at one time: before it the first, after it the last
  switch (wrap) {
    case CurveWrap::kLoop:
      // With keys from 1 to 3, time 6 gives 1 + repeat(5, 2) = 1 + 1 = 2.
      return start + mathf::repeat(time - start, range);
    case CurveWrap::kPingPong:
      return start + mathf::ping_pong(time - start, range);
    case CurveWrap::kClamp:
      break;
  }
  return mathf::clamp(time, start, end);
}

// Cubic Hermite segment between two keys; tangents are slopes per unit of time.
float hermite(const CurveKey& a, const CurveKey& b, float time) {
  const float span = b.time - a.time;
  if (span <= 0) return b.value;
  const float s = (time - a.time) / span;
  const float s2 = s * s, s3 = s2 * s;
  const float h00 = 2 * s3 - 3 * s2 + 1;
  const float h10 = s3 - 2 * s2 + s;
  const float h01 = -2 * s3 + 3 * s2;
  const float h11 = s3 - s2;
  // s runs from 0 to 1, so the slopes are scaled by span to match it. Halfway the weights are 0.5,
  // 0.125, 0.5 and -0.125: values 0 and 10 with flat tangents give 5.
  return h00 * a.value + h10 * span * a.out_tangent + h01 * b.value + h11 * span * b.in_tangent;
}

float evaluate_sorted(const std::vector<CurveKey>& keys, CurveWrap pre, CurveWrap post,
                      float time) {
  const float start = keys.front().time, end = keys.back().time;
  if (time < start) time = wrap_time(time, start, end, pre);
  if (time > end) time = wrap_time(time, start, end, post);
  if (time <= start) return keys.front().value;
  if (time >= end) return keys.back().value;
  const CurveKey probe{time, 0, 0, 0};
  // Time lies strictly between start and end here, so next is neither the first key nor past the
  // last. Of several keys at exactly this time, next - 1 is the last, so two keys at one time make
  // a step.
  auto next = std::upper_bound(keys.begin(), keys.end(), probe, earlier);
  return hermite(*(next - 1), *next, time);
}
}  // namespace

float AnimationCurve::evaluate(float time) const {
  if (keys.empty()) return 0;
  // A single key, or a time that is not a number, has no segment to interpolate.
  if (keys.size() == 1 || std::isnan(time)) return keys.front().value;
  if (std::is_sorted(keys.begin(), keys.end(), earlier)) {
    return evaluate_sorted(keys, pre_wrap, post_wrap, time);
  }
  std::vector<CurveKey> sorted = keys;
  // Stable, because the authored order of keys at one time decides the value on each side of the
  // step.
  std::stable_sort(sorted.begin(), sorted.end(), earlier);
  return evaluate_sorted(sorted, pre_wrap, post_wrap, time);
}

float AnimationCurve::start_time() const {
  if (keys.empty()) return 0;
  return std::min_element(keys.begin(), keys.end(), earlier)->time;
}

float AnimationCurve::end_time() const {
  if (keys.empty()) return 0;
  return std::max_element(keys.begin(), keys.end(), earlier)->time;
}

}  // namespace engine
