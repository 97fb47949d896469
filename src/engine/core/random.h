#pragma once
// The engine's seeded random stream (xoshiro256**), one per engine instance, so that a run with
// the same seed and the same inputs repeats to the bit on every machine.

#include <cstdint>

#include "engine/core/math.h"

namespace engine {

class Random {
 public:
  explicit Random(uint64_t seed = 1) { reseed(seed); }

  void reseed(uint64_t seed);
  uint64_t next_u64();
  // Uniform integer in [lo, hi], both ends included; returns lo when hi < lo.
  int range_inclusive(int lo, int hi);
  // Uniform integer in [lo, hi); returns lo when hi <= lo.
  int range_exclusive(int lo, int hi);
  // Uniform float in [lo, hi].
  float range(float lo, float hi);
  // Uniform float in [0, 1].
  float value();
  Vec3 inside_unit_sphere();
  Vec2 inside_unit_circle();
  Quat rotation();

 private:
  uint64_t bounded(uint64_t n);  // uniform in [0, n), unbiased
  uint64_t s_[4];
};

}  // namespace engine
