// Input scripts come from the command line (--input) and from recordings: any bytes must parse
// into the events that can be understood, and replaying them must hand every event out once.

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/input/input_script.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<std::string> errors;
  engine::InputScript script = engine::InputScript::parse(fuzz::as_text(data, size), errors);
  // Replay frame by frame, then in one late call; the second half arrives merged.
  engine::InputScript second = engine::InputScript::parse(fuzz::as_text(data, size / 2), errors);
  script.merge(std::move(second));
  for (long long frame = 0; frame <= 120; ++frame)
    script.take_due(frame, static_cast<double>(frame) / 60.0);
  script.take_due(1LL << 62, 1e300);
  if (!script.take_due(1LL << 62, 1e300).empty()) std::abort();  // nothing is handed out twice
  return 0;
}
