#pragma once
// The sound device (SDL2 audio): mixes the voices it is told about on its own thread. The main
// thread sets the voice list, gains included, each frame; the mixer only reads clips, which
// never change.

#include <memory>
#include <vector>

#include "engine/audio/audio_mix.h"

namespace engine {

class Logger;

class AudioMixer {
 public:
  // nullptr (and a log line) when no sound device opens.
  static std::unique_ptr<AudioMixer> open(Logger& log);
  ~AudioMixer();
  AudioMixer(const AudioMixer&) = delete;
  AudioMixer& operator=(const AudioMixer&) = delete;

  // Voices with a known id keep their place and glide to their new gains; new ids start at
  // their start_seconds; missing ids stop.
  void set_voices(const std::vector<Voice>& voices);

  struct State;  // the device side, defined in audio_mixer.cpp

 private:
  explicit AudioMixer(std::unique_ptr<State> state);
  std::unique_ptr<State> state_;
};

}  // namespace engine
