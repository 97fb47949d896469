#pragma once
// Small building blocks for making sounds from nothing: oscillators, noise, envelopes and a
// one-pole filter, all deterministic.

#include <cstdint>
#include <string>
#include <vector>

namespace sfx {

constexpr int kRate = 22050;
constexpr double kTau = 6.283185307179586;

using Samples = std::vector<float>;

// A repeatable noise stream.
class Noise {
 public:
  explicit Noise(uint32_t seed) : state_(seed ? seed : 1) {}
  float next();  // -1..1

 private:
  uint32_t state_;
};

Samples silence(double seconds);
// Adds `source` into `into` starting at `at` seconds, scaled by `gain`.
void mix_into(Samples& into, const Samples& source, double at, float gain = 1);
// A sine whose frequency glides from f0 to f1, with an exponential decay of `decay` per second.
Samples tone(double seconds, double f0, double f1, double decay, float gain = 1);
// A square-ish wave (odd harmonics) for bright chip tones.
Samples square(double seconds, double frequency, double decay, float gain = 1);
Samples noise(double seconds, uint32_t seed, double decay, float gain = 1);
// One-pole low-pass with cut-off `hz`; high_pass subtracts it.
void low_pass(Samples& s, double hz);
void high_pass(Samples& s, double hz);
// Ramps in over `attack` seconds and out over `release` seconds at the ends.
void fade(Samples& s, double attack, double release);
// Scales so that the loudest sample reaches `peak`.
void normalize(Samples& s, float peak);

// 16-bit mono PCM WAV bytes at kRate.
std::vector<uint8_t> wav_bytes(const Samples& s);

}  // namespace sfx
