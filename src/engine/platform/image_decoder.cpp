#include "engine/platform/image_decoder.h"

#include <algorithm>
#include <climits>
#include <string_view>

// The decoder is compiled here rather than taken from the shared library, so that it is built
// with the same sanitizers and fuzzing instrumentation as the rest of the engine. Only the two
// formats we serve are compiled in: less code facing the network.
#define STBI_ONLY_JPEG
#define STBI_ONLY_PNG
#define STBI_NO_STDIO
#define STBI_NO_HDR
#define STBI_NO_LINEAR
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

namespace engine {

namespace {

constexpr uint8_t kJpegStart[] = {0xFF, 0xD8, 0xFF};
constexpr uint8_t kPngSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
// How far from the end a file's closing marker may sit (some writers pad their files).
constexpr size_t kEndMarkerWindow = 64;

bool starts_with(std::span<const uint8_t> bytes, std::span<const uint8_t> prefix) {
  return bytes.size() >= prefix.size() && std::equal(prefix.begin(), prefix.end(), bytes.begin());
}

bool tail_contains(std::span<const uint8_t> bytes, std::span<const uint8_t> marker) {
  const size_t window = std::min(bytes.size(), kEndMarkerWindow);
  const auto tail = bytes.last(window);
  return std::search(tail.begin(), tail.end(), marker.begin(), marker.end()) != tail.end();
}

// The JPEG decoder pads a stream that ends early with zeros and reports success, so a file
// cut short by a dropped connection would show as a half-grey picture. A complete file ends
// with the end-of-image marker, which entropy-coded data can never contain (0xFF is always
// stuffed there), so its absence near the end means the file was cut.
std::string check_complete(std::span<const uint8_t> bytes) {
  if (starts_with(bytes, kJpegStart)) {
    constexpr uint8_t kEndOfImage[] = {0xFF, 0xD9};
    if (!tail_contains(bytes, kEndOfImage))
      return "JPEG data is cut short (no end-of-image marker)";
    return {};
  }
  if (starts_with(bytes, kPngSignature)) {
    constexpr uint8_t kEndChunk[] = {'I', 'E', 'N', 'D'};
    if (!tail_contains(bytes, kEndChunk)) return "PNG data is cut short (no IEND chunk)";
    return {};
  }
  return "not a JPEG or PNG file";
}

}  // namespace

uint32_t Image::pixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= width || y >= height) return 0;
  const size_t i =
      (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4;
  return (uint32_t{rgba[i]} << 24) | (uint32_t{rgba[i + 1]} << 16) | (uint32_t{rgba[i + 2]} << 8) |
         uint32_t{rgba[i + 3]};
}

DecodedImage decode_image(std::span<const uint8_t> bytes, const ImageLimits& limits) {
  DecodedImage out;
  if (bytes.empty()) {
    out.error = "no image data";
    return out;
  }
  if (bytes.size() > static_cast<size_t>(INT_MAX)) {
    out.error = "image data too large";
    return out;
  }
  out.error = check_complete(bytes);
  if (!out.ok()) return out;

  const int length = static_cast<int>(bytes.size());
  int width = 0, height = 0, channels = 0;
  if (!stbi_info_from_memory(bytes.data(), length, &width, &height, &channels)) {
    out.error = std::string("unreadable image header: ") + stbi_failure_reason();
    return out;
  }
  if (width <= 0 || height <= 0 || width > limits.max_width || height > limits.max_height ||
      static_cast<size_t>(width) * static_cast<size_t>(height) > limits.max_pixels) {
    out.error = "image of " + std::to_string(width) + "x" + std::to_string(height) +
                " pixels is larger than allowed";
    return out;
  }

  stbi_uc* pixels = stbi_load_from_memory(bytes.data(), length, &width, &height, &channels, 4);
  if (!pixels) {
    out.error = std::string("undecodable image: ") + stbi_failure_reason();
    return out;
  }
  const size_t size = static_cast<size_t>(width) * static_cast<size_t>(height) * 4;
  out.image.width = width;
  out.image.height = height;
  out.image.rgba.assign(pixels, pixels + size);
  stbi_image_free(pixels);
  return out;
}

}  // namespace engine
