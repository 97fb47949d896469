#pragma once
// The mixing itself, apart from the sound device so that it can be measured: adds the voices'
// clips into an interleaved stereo float buffer, each at its two channel gains.

#include <memory>
#include <span>

#include "engine/audio/audio_spatial.h"

namespace engine {

struct AudioClip;

// One playback as the main thread hands it to the mixer.
struct Voice {
  unsigned long long id = 0;
  std::shared_ptr<const AudioClip> clip;
  double start_seconds = 0;  // where the playback was when the voice was handed over
  StereoGains gains;         // volume, distance and pan together
  bool loop = false;
};

// A voice on the mixer's side.
struct MixingVoice {
  Voice voice;
  double cursor = 0;  // in clip samples
  StereoGains heard;  // the gains the last buffer ended on
};

// Fills `out` (`frames` left/right pairs at `output_rate`) with the voices, moving their
// cursors on. Each voice glides from the gains it was last heard at to its new gains across
// the buffer, so that a moving sound or camera never clicks.
void mix_voices(std::span<MixingVoice> voices, int output_rate, float* out, int frames);

}  // namespace engine
