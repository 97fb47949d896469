#pragma once
// Easing between two values. The eased fraction is clamped to 0..1; the input fraction is not,
// so values past 1 wrap through the curve (Sinerp(0, 1, 2) is 0).

namespace game {

struct MathUtilities {
  // Fast start, slow end.
  static float Sinerp(float start, float end, float value);
  // Slow start, fast end.
  static float Coserp(float start, float end, float value);
  // Smooth step.
  static float CoSinLerp(float start, float end, float value);
};

}  // namespace game
