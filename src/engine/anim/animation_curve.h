#pragma once
// An authored curve: keys with a time, a value and in/out tangents, evaluated with cubic Hermite
// segments, and a wrap mode for times before the first key and after the last. Any component
// can hold one as a field; in content it reads as
//   { "keys": [ { "time": 0, "value": 0, "in_tangent": 0, "out_tangent": 2 },
//               { "time": 0.5, "value": 1 } ],
//     "pre_wrap": "clamp", "post_wrap": "loop" }

#include <string_view>
#include <vector>

#include "engine/core/type_registry.h"

namespace engine {

// What a curve does outside its keys.
enum class CurveWrap {
  kClamp = 0,     // holds the first or last key's value
  kLoop = 1,      // repeats the keyed range
  kPingPong = 2,  // repeats the keyed range forwards, then backwards
};

struct CurveKey {
  static constexpr std::string_view kTypeName = "CurveKey";
  static void bind(TypeBuilder<CurveKey>& type);

  float time = 0;
  float value = 0;
  float in_tangent = 0;   // slope arriving at the key (value per second)
  float out_tangent = 0;  // slope leaving the key
};

struct AnimationCurve {
  static constexpr std::string_view kTypeName = "AnimationCurve";
  static void bind(TypeBuilder<AnimationCurve>& type);

  AnimationCurve() = default;
  explicit AnimationCurve(std::vector<CurveKey> k) : keys(std::move(k)) {}
  // A straight line from (t0, v0) to (t1, v1), tangents set to its slope.
  static AnimationCurve linear(float t0, float v0, float t1, float v1);
  // A constant value over [t0, t1].
  static AnimationCurve constant(float t0, float t1, float value);

  // 0 for a curve without keys. Keys need not be authored in time order.
  float evaluate(float time) const;
  // Time of the first and last key (0 without keys).
  float start_time() const;
  float end_time() const;

  std::vector<CurveKey> keys;
  CurveWrap pre_wrap = CurveWrap::kClamp;
  CurveWrap post_wrap = CurveWrap::kClamp;
};

// Registers CurveWrap, CurveKey and AnimationCurve.
void register_curve_types(TypeRegistry& registry);

}  // namespace engine
