/*
 * Connects the main thread's list of voices to SDL's audio callback. open() starts a stereo float
 * device whose callback mixes State::voices, and set_voices() replaces that list under the device
 * lock, carrying over the progress of voices that go on.
 */
#include "engine/audio/audio_mixer.h"

#include <SDL.h>

#include <algorithm>
#include <string>

#include "engine/audio/audio_clip.h"
#include "engine/core/log.h"

namespace engine {

struct AudioMixer::State {
  SDL_AudioDeviceID device = 0;
  int rate = 44100;
  std::vector<MixingVoice> voices;  // touched only with the device locked
};

namespace {

void mix(void* userdata, Uint8* stream, int bytes) {
  auto& state = *static_cast<AudioMixer::State*>(userdata);
  // A frame is two floats, so 8192 bytes hold 1024 frames.
  const int frames = bytes / static_cast<int>(sizeof(float) * 2);
  mix_voices(state.voices, state.rate, reinterpret_cast<float*>(stream), frames);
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
  // Only the frequency may differ from the request; SDL converts the rest, so the callback can
  // rely on stereo float.
  state->device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
  if (state->device == 0) {
    log.warning(std::string("audio: cannot open the sound device: ") + SDL_GetError());
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  // The device opens paused, so the real rate is in place before the first callback reads it.
  state->rate = have.freq;
  SDL_PauseAudioDevice(state->device, 0);
  // Moving the unique_ptr leaves the State at its address, which the callback holds as userdata.
  return std::unique_ptr<AudioMixer>(new AudioMixer(std::move(state)));
}

AudioMixer::AudioMixer(std::unique_ptr<State> state) : state_(std::move(state)) {}

AudioMixer::~AudioMixer() {
  // Closing the device ends the callbacks before state_ is destroyed.
  SDL_CloseAudioDevice(state_->device);
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// The list is complete each time: a voice left out stops. Each voice needs a clip, as its sample
// rate is read here.
void AudioMixer::set_voices(const std::vector<Voice>& voices) {
  SDL_LockAudioDevice(state_->device);
  std::vector<MixingVoice> next;
  next.reserve(voices.size());
  for (const Voice& v : voices) {
    auto it = std::find_if(state_->voices.begin(), state_->voices.end(),
                           [&](const MixingVoice& p) { return p.voice.id == v.id; });
    MixingVoice mv;
    mv.voice = v;
    const bool known = it != state_->voices.end();
    // A known id keeps the mixer's own cursor, and start_seconds is ignored; a new voice at 0.5 s
    // of a 22050 Hz clip starts at sample 11025.
    mv.cursor = known ? it->cursor : v.start_seconds * v.clip->sample_rate;
    // A new voice starts at its target gains, with no glide up from silence.
    mv.heard = known ? it->heard : v.gains;
    next.push_back(std::move(mv));
  }
  state_->voices.swap(next);
  SDL_UnlockAudioDevice(state_->device);
  // `next` now holds the old voices: they are freed here, outside the device lock.
}

}  // namespace engine
