#include "engine/audio/audio_mixer.h"

#include <SDL.h>

#include <algorithm>
#include <string>

#include "engine/audio/audio_clip.h"
#include "engine/core/log.h"

namespace engine {

namespace {
struct PlayingVoice {
  Voice voice;
  double cursor = 0;  // in clip samples
};
}  // namespace

struct AudioMixer::State {
  SDL_AudioDeviceID device = 0;
  int rate = 44100;
  std::vector<PlayingVoice> voices;  // touched only with the device locked
};

namespace {

void mix(void* userdata, Uint8* stream, int bytes) {
  auto& state = *static_cast<AudioMixer::State*>(userdata);
  auto* out = reinterpret_cast<float*>(stream);
  const int frames = bytes / static_cast<int>(sizeof(float) * 2);
  std::fill(out, out + frames * 2, 0.0f);
  for (PlayingVoice& pv : state.voices) {
    const AudioClip& clip = *pv.voice.clip;
    const auto count = static_cast<double>(clip.samples.size());
    if (count < 2) continue;
    const double step = static_cast<double>(clip.sample_rate) / state.rate;
    for (int i = 0; i < frames; ++i) {
      if (pv.cursor >= count - 1) {
        if (!pv.voice.loop) break;
        pv.cursor -= count - 1;
      }
      const auto k = static_cast<size_t>(pv.cursor);
      const auto t = static_cast<float>(pv.cursor - static_cast<double>(k));
      const float s =
          (clip.samples[k] + (clip.samples[k + 1] - clip.samples[k]) * t) * pv.voice.volume;
      out[i * 2] += s;
      out[i * 2 + 1] += s;
      pv.cursor += step;
    }
  }
  for (int i = 0; i < frames * 2; ++i)
    out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

}  // namespace

std::unique_ptr<AudioMixer> AudioMixer::open(Logger& log) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    log.warning(std::string("audio: no sound device: ") + SDL_GetError());
    return nullptr;
  }
  auto state = std::make_unique<State>();
  SDL_AudioSpec want{};
  want.freq = 44100;
  want.format = AUDIO_F32SYS;
  want.channels = 2;
  want.samples = 1024;
  want.callback = &mix;
  want.userdata = state.get();
  SDL_AudioSpec have{};
  state->device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
  if (state->device == 0) {
    log.warning(std::string("audio: cannot open the sound device: ") + SDL_GetError());
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  state->rate = have.freq;
  SDL_PauseAudioDevice(state->device, 0);
  return std::unique_ptr<AudioMixer>(new AudioMixer(std::move(state)));
}

AudioMixer::AudioMixer(std::unique_ptr<State> state) : state_(std::move(state)) {}

AudioMixer::~AudioMixer() {
  SDL_CloseAudioDevice(state_->device);
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void AudioMixer::set_voices(const std::vector<Voice>& voices) {
  SDL_LockAudioDevice(state_->device);
  std::vector<PlayingVoice> next;
  next.reserve(voices.size());
  for (const Voice& v : voices) {
    auto it = std::find_if(state_->voices.begin(), state_->voices.end(),
                           [&](const PlayingVoice& p) { return p.voice.id == v.id; });
    PlayingVoice pv;
    pv.voice = v;
    pv.cursor = it != state_->voices.end() ? it->cursor : v.start_seconds * v.clip->sample_rate;
    next.push_back(std::move(pv));
  }
  state_->voices = std::move(next);
  SDL_UnlockAudioDevice(state_->device);
}

}  // namespace engine
