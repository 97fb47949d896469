// The mixer's inner loop: voices resampled from 22050 Hz into a 44100 Hz stereo buffer of the
// size the sound device asks for, each at its own left and right gains, which glide to new
// values every buffer as a moving camera makes them.

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_mix.h"

namespace {

constexpr int kFrames = 1024;

std::shared_ptr<const engine::AudioClip> tone_clip() {
  auto clip = std::make_shared<engine::AudioClip>();
  clip->sample_rate = 22050;
  clip->samples.resize(22050);
  for (size_t i = 0; i < clip->samples.size(); ++i)
    clip->samples[i] = static_cast<float>(i % 100) / 100.0f - 0.5f;
  return clip;
}

void BM_MixVoices(benchmark::State& state) {
  const auto clip = tone_clip();
  std::vector<engine::MixingVoice> voices(static_cast<size_t>(state.range(0)));
  for (size_t i = 0; i < voices.size(); ++i) {
    voices[i].voice.clip = clip;
    voices[i].voice.loop = true;
    voices[i].cursor = static_cast<double>(i * 997);
  }
  std::vector<float> out(kFrames * 2);
  float pan = 0;
  for (auto _ : state) {
    pan = pan > 0.9f ? -1.0f : pan + 0.05f;
    for (engine::MixingVoice& v : voices)
      v.voice.gains = engine::equal_power_pan(pan) * 0.5f;
    engine::mix_voices(voices, 44100, out.data(), kFrames);
    benchmark::DoNotOptimize(out.data());
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * kFrames * state.range(0));
}
BENCHMARK(BM_MixVoices)->Arg(1)->Arg(8)->Arg(32);

}  // namespace
