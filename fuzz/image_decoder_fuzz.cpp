// Fuzz target: image bytes as a server might send them, decoded as a downloaded image is.
// Any crash, sanitizer report or inconsistent result is a finding.

#include <cstdint>
#include <cstdlib>
#include <span>

#include "engine/platform/image_decoder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // Small limits keep each run fast while still reaching every decoder path.
  const engine::ImageLimits limits{1024, 1024, 512u * 512u};
  const engine::DecodedImage r = engine::decode_image(std::span(data, size), limits);
  if (r.ok()) {
    const engine::Image& image = r.image;
    const bool consistent = image.width > 0 && image.height > 0 &&
                            image.width <= limits.max_width && image.height <= limits.max_height &&
                            image.rgba.size() == static_cast<size_t>(image.width) *
                                                     static_cast<size_t>(image.height) * 4;
    if (!consistent) std::abort();
  } else if (!r.image.empty()) {
    std::abort();  // a failure must not hand out pixels
  }
  return 0;
}
