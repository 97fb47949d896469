// Animation clips and controllers are content that may be broken: any bytes read as a clip and
// as a controller (whose clips and base controller are the same bytes) keep what can be read,
// report the rest and never crash; a clip that reads can be sampled anywhere.

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/anim/animation_clip.h"
#include "engine/anim/animator_controller.h"
#include "engine/core/log.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  engine::Logger log;
  log.set_stderr(false);
  const std::string text(fuzz::as_text(data, size));
  std::vector<engine::ContentError> errors;
  const auto clip = engine::AnimationClip::parse(text, "fuzz.clip.json", errors, log);
  if (clip) {
    for (double t : {-1.0, 0.0, 0.5, clip->length, 1e9, std::numeric_limits<double>::quiet_NaN()}) {
      clip->root_position(t);
      clip->root_position_played(t, true);
      clip->root_position_played(t, false);
    }
  }
  int loads = 0;
  const auto load_clip = [&](const std::string&) -> std::shared_ptr<const engine::AnimationClip> {
    return ++loads < 8 ? engine::AnimationClip::parse(text, "fuzz.clip.json", errors, log)
                       : nullptr;
  };
  int reads = 0;
  const auto load_text = [&](const std::string&) -> std::optional<std::string> {
    if (++reads > 4) return std::nullopt;  // a base that extends itself stops somewhere
    return text;
  };
  engine::AnimatorController::parse(text, "fuzz.controller.json", load_clip, errors, log,
                                    load_text);
  return 0;
}
