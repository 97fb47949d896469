/*
 * Synthesizes short mono sounds as float buffers at kRate and packs them into WAV bytes.
 * Generators return new buffers, while mixing, filtering, fading and normalizing rewrite the
 * caller's buffer in place. Nothing limits the level until wav_bytes clips it to -1..1, so
 * normalize belongs after the last step that can raise peaks.
 */
#include "sfxgen/synth.h"

#include <algorithm>
#include <cmath>

namespace sfx {

// Xorshift step: a zero state would stay zero forever, which is why the constructor replaces seed
// 0 with 1.
float Noise::next() {
  state_ ^= state_ << 13;
  state_ ^= state_ >> 17;
  state_ ^= state_ << 5;
  return static_cast<float>(state_ & 0xFFFFFF) / static_cast<float>(0x7FFFFF) - 1.0f;
}

namespace {
// Rounds to the nearest frame, so 0.1 s gives 2205. Times must not be negative, as the result is
// unsigned.
size_t frames(double seconds) {
  return static_cast<size_t>(seconds * kRate + 0.5);
}
}  // namespace

Samples silence(double seconds) {
  return Samples(frames(seconds), 0.0f);
}

void mix_into(Samples& into, const Samples& source, double at, float gain) {
  const size_t start = frames(at);
  if (into.size() < start + source.size()) into.resize(start + source.size(), 0.0f);
  for (size_t i = 0; i < source.size(); ++i)
    into[start + i] += source[i] * gain;
}

Samples tone(double seconds, double f0, double f1, double decay, float gain) {
  Samples s(frames(seconds));
  double phase = 0;
  for (size_t i = 0; i < s.size(); ++i) {
    const double t = static_cast<double>(i) / kRate;
    const double f = f0 + (f1 - f0) * (t / seconds);
    // Accumulating phase keeps the glide continuous; sin(kTau * f * t) with a changing f would
    // sweep too far.
    phase += kTau * f / kRate;
    s[i] = static_cast<float>(std::sin(phase) * std::exp(-decay * t)) * gain;
  }
  return s;
}

Samples square(double seconds, double frequency, double decay, float gain) {
  Samples s(frames(seconds));
  for (size_t i = 0; i < s.size(); ++i) {
    const double t = static_cast<double>(i) / kRate;
    double v = 0;
    // Harmonics 1, 3, 5 and 7 at 1/h strength. Above 1575 Hz the seventh passes half of kRate and
    // aliases.
    for (int h = 1; h <= 7; h += 2)
      v += std::sin(kTau * frequency * h * t) / h;
    s[i] = static_cast<float>(v * 0.8 * std::exp(-decay * t)) * gain;
  }
  return s;
}

Samples noise(double seconds, uint32_t seed, double decay, float gain) {
  Noise n(seed);
  Samples s(frames(seconds));
  for (size_t i = 0; i < s.size(); ++i) {
    const double t = static_cast<double>(i) / kRate;
    s[i] = n.next() * static_cast<float>(std::exp(-decay * t)) * gain;
  }
  return s;
}

void low_pass(Samples& s, double hz) {
  // Share of the gap to the input closed per sample: about 0.25 at 1000 Hz.
  const double a = 1.0 - std::exp(-kTau * hz / kRate);
  double y = 0;
  for (float& v : s) {
    y += a * (v - y);
    v = static_cast<float>(y);
  }
}

void high_pass(Samples& s, double hz) {
  // low_pass overwrites its input, so it runs on a copy.
  Samples low = s;
  low_pass(low, hz);
  for (size_t i = 0; i < s.size(); ++i)
    s[i] -= low[i];
}

void fade(Samples& s, double attack, double release) {
  // Ramps are capped at the buffer length; in a short sound they overlap and multiply.
  const size_t a = std::min(s.size(), frames(attack)), r = std::min(s.size(), frames(release));
  for (size_t i = 0; i < a; ++i)
    s[i] *= static_cast<float>(i) / static_cast<float>(a);
  for (size_t i = 0; i < r; ++i)
    s[s.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(r);
}

void normalize(Samples& s, float peak) {
  float most = 0;
  for (float v : s)
    most = std::max(most, std::fabs(v));
  // Silence has no peak to scale from and would divide by zero.
  if (most <= 0) return;
  for (float& v : s)
    v *= peak / most;
}

std::vector<uint8_t> wav_bytes(const Samples& s) {
  std::vector<uint8_t> out;
  out.reserve(44 + s.size() * 2);
  auto u32 = [&](uint32_t v) {
    for (int i = 0; i < 4; ++i)
      out.push_back(static_cast<uint8_t>(v >> (8 * i)));
  };
  auto u16 = [&](uint16_t v) {
    out.push_back(static_cast<uint8_t>(v));
    out.push_back(static_cast<uint8_t>(v >> 8));
  };
  auto tag = [&](const char* t) {
    for (int i = 0; i < 4; ++i)
      out.push_back(static_cast<uint8_t>(t[i]));
  };
  const auto data_bytes = static_cast<uint32_t>(s.size() * 2);
  tag("RIFF");
  // RIFF size leaves out the first 8 of the 44 header bytes.
  u32(36 + data_bytes);
  tag("WAVE");
  tag("fmt ");
  u32(16);
  u16(1);  // PCM
  u16(1);  // mono
  u32(kRate);
  u32(kRate * 2);
  u16(2);
  u16(16);
  tag("data");
  u32(data_bytes);
  for (float v : s) {
    // Clamping first keeps the value within int16_t: 1.5 becomes 32767 instead of overflowing.
    const auto q = static_cast<int16_t>(std::lround(std::clamp(v, -1.0f, 1.0f) * 32767.0f));
    u16(static_cast<uint16_t>(q));
  }
  return out;
}

}  // namespace sfx
