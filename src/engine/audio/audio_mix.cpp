/*
 * Adds each voice's clip into a stereo buffer, resampling by linear interpolation between
 * neighbouring samples. mix_voices() clears the buffer, lets mix_voice() add to it voice by voice,
 * and clamps only the finished sum, so voices of 0.8 and 0.7 meet at 1.5 and come out as 1.
 */
#include "engine/audio/audio_mix.h"

#include <algorithm>

#include "engine/audio/audio_clip.h"

namespace engine {

namespace {

void mix_voice(MixingVoice& mv, int output_rate, float* out, int frames) {
  const StereoGains target = mv.voice.gains;
  const StereoGains from = mv.heard;
  mv.heard = target;
  const AudioClip& clip = *mv.voice.clip;
  const auto count = static_cast<double>(clip.samples.size());
  if (count < 2 || frames <= 0) return;
  // Clip samples per output frame: a 22050 Hz clip on a 44100 Hz device moves 0.5 per frame.
  const double step = static_cast<double>(clip.sample_rate) / output_rate;
  const float left_step = (target.left - from.left) / static_cast<float>(frames);
  const float right_step = (target.right - from.right) / static_cast<float>(frames);
  float left = from.left, right = from.right;
  for (int i = 0; i < frames; ++i) {
    // Interpolation reads sample k + 1, so playback ends or wraps at count - 1. With 4 samples, a
    // looping cursor at 3.5 wraps to 0.5, keeping its fraction.
    if (mv.cursor >= count - 1) {
      if (!mv.voice.loop) break;
      mv.cursor -= count - 1;
    }
    const auto k = static_cast<size_t>(mv.cursor);
    const auto t = static_cast<float>(mv.cursor - static_cast<double>(k));
    const float s = clip.samples[k] + (clip.samples[k + 1] - clip.samples[k]) * t;
    left += left_step;
    right += right_step;
    out[i * 2] += s * left;
    out[i * 2 + 1] += s * right;
    mv.cursor += step;
  }
}

}  // namespace

void mix_voices(std::span<MixingVoice> voices, int output_rate, float* out, int frames) {
  std::fill(out, out + frames * 2, 0.0f);
  for (MixingVoice& mv : voices)
    mix_voice(mv, output_rate, out, frames);
  for (int i = 0; i < frames * 2; ++i)
    out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

}  // namespace engine
