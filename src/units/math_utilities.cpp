/*
 * Each function bends the fraction along its own curve, and ease clamps the result before
 * interpolating.
 */
#include "units/math_utilities.h"

#include <cmath>

#include "engine/core/math.h"

namespace game {

namespace {
float ease(float start, float end, float fraction) {
  return start + (end - start) * engine::mathf::clamp01(fraction);
}
}  // namespace

float MathUtilities::Sinerp(float start, float end, float value) {
  return ease(start, end, std::sin(value * engine::kPi * 0.5f));
}

float MathUtilities::Coserp(float start, float end, float value) {
  return ease(start, end, 1.0f - std::cos(value * engine::kPi * 0.5f));
}

// At 0.25 the fraction is 0.0625 * 2.5, about 0.16; at 0.5 it is exactly 0.5.
float MathUtilities::CoSinLerp(float start, float end, float value) {
  return ease(start, end, value * value * (3.0f - 2.0f * value));
}

}  // namespace game
