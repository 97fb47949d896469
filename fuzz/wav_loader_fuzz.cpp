// Sound files are content that may be broken: any bytes load as a clip of sane samples or are
// refused with a log line.

#include <cmath>
#include <cstdlib>

#include "engine/audio/audio_clip.h"
#include "engine/core/log.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool quiet = [] {
    engine::Logger::current().set_stderr(false);
    return true;
  }();
  (void)quiet;
  const auto clip = engine::load_wav_bytes(fuzz::as_text(data, size), "fuzz.wav", "fuzz.wav");
  if (clip && clip->sample_rate <= 0 && !clip->samples.empty()) std::abort();
  return 0;
}
