#pragma once
// Decoding of downloaded image files (JPEG and PNG) into 8-bit RGBA pixels, with libjpeg-turbo
// and libpng. The bytes come from servers we do not control, so every input is treated as hostile:
// the header is checked against size limits before any pixel memory is reserved, a file cut short
// or with corrupt data is refused (decoder warnings count as errors), progressive JPEGs may have at
// most 64 scans, and nothing here throws or aborts.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/core/image.h"

namespace engine {

struct ImageLimits {
  int max_width = 4096;
  int max_height = 4096;
  size_t max_pixels = 4096u * 4096u;
};

struct DecodedImage {
  Image image;        // empty on failure
  std::string error;  // empty on success; otherwise what was wrong, for the log
  bool ok() const { return error.empty(); }
};

DecodedImage decode_image(std::span<const uint8_t> bytes, const ImageLimits& limits = {});

}  // namespace engine
