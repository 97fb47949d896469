#pragma once
// The sound device (SDL2 audio): mixes the voices it is told about on its own thread. The main
// thread sets the voice list each frame; the mixer only reads clips, which never change.

#include <memory>
#include <vector>

namespace engine {

class Logger;
struct AudioClip;

struct Voice {
  unsigned long long id = 0;
  std::shared_ptr<const AudioClip> clip;
  double start_seconds = 0;  // where the playback was when the voice was handed over
  float volume = 1;
  bool loop = false;
};

class AudioMixer {
 public:
  // nullptr (and a log line) when no sound device opens.
  static std::unique_ptr<AudioMixer> open(Logger& log);
  ~AudioMixer();
  AudioMixer(const AudioMixer&) = delete;
  AudioMixer& operator=(const AudioMixer&) = delete;

  // Voices with a known id keep their place; new ids start at their start_seconds; missing
  // ids stop.
  void set_voices(const std::vector<Voice>& voices);

  struct State;  // the device side, defined in audio_mixer.cpp

 private:
  explicit AudioMixer(std::unique_ptr<State> state);
  std::unique_ptr<State> state_;
};

}  // namespace engine
