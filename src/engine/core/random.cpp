/*
 * Expands a 64-bit seed into four state words and turns draws from them into integers, floats,
 * points and rotations. Every draw goes through next_u64 and moves the shared state on, so the
 * order of calls decides what later callers get. Integer ranges and points inside the unit shapes
 * redraw until a value fits, so the steps they use can vary.
 */
#include "engine/core/random.h"

#include <cmath>

namespace engine {

namespace {
uint64_t splitmix64(uint64_t& x) {
  uint64_t z = (x += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}
uint64_t rotl(uint64_t x, int k) {
  return (x << k) | (x >> (64 - k));
}
}  // namespace

void Random::reseed(uint64_t seed) {
  // seed is a by-value copy that splitmix64 moves on, so the four words differ, even from seed 0.
  for (auto& word : s_)
    word = splitmix64(seed);
}

uint64_t Random::next_u64() {
  const uint64_t result = rotl(s_[1] * 5, 7) * 9;
  const uint64_t t = s_[1] << 17;
  s_[2] ^= s_[0];
  s_[3] ^= s_[1];
  s_[1] ^= s_[2];
  s_[0] ^= s_[3];
  s_[2] ^= t;
  s_[3] = rotl(s_[3], 45);
  return result;
}

// n must not be 0. For n = 10, UINT64_MAX % 10 is 5, so limit is a multiple of 10 and the ten
// remainders come out equally often.
uint64_t Random::bounded(uint64_t n) {
  // Rejection sampling: drop the top sliver that would bias small results.
  const uint64_t limit = UINT64_MAX - UINT64_MAX % n;
  uint64_t r;
  do {
    r = next_u64();
  } while (r >= limit);
  return r % n;
}

int Random::range_inclusive(int lo, int hi) {
  if (hi <= lo) return lo;
  // Widened first: the full int range holds 2^32 values, more than int can count.
  const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(hi) - lo) + 1;
  return static_cast<int>(lo + static_cast<int64_t>(bounded(span)));
}

int Random::range_exclusive(int lo, int hi) {
  if (hi <= lo) return lo;
  return range_inclusive(lo, hi - 1);
}

float Random::value() {
  // 24 random bits over 2^24 - 1 so that both 0 and 1 can come out.
  return static_cast<float>(next_u64() >> 40) / 16777215.0f;
}

float Random::range(float lo, float hi) {
  return lo + (hi - lo) * value();
}

Vec3 Random::inside_unit_sphere() {
  for (;;) {
    const Vec3 p{range(-1, 1), range(-1, 1), range(-1, 1)};
    if (p.sqr_length() <= 1.0f) return p;
  }
}

Vec2 Random::inside_unit_circle() {
  for (;;) {
    const Vec2 p{range(-1, 1), range(-1, 1)};
    if (p.sqr_length() <= 1.0f) return p;
  }
}

Quat Random::rotation() {
  // Shoemake's uniform random rotation.
  const float u1 = value(), u2 = value() * 2 * kPi, u3 = value() * 2 * kPi;
  const float a = std::sqrt(1 - u1), b = std::sqrt(u1);
  return Quat{a * std::sin(u2), a * std::cos(u2), b * std::sin(u3), b * std::cos(u3)}.normalized();
}

}  // namespace engine
