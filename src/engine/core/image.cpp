/*
 * Reads single pixels of an RGBA picture. Both forms share one check, so a coordinate outside the
 * picture or a short buffer yields a clear value.
 */
#include "engine/core/image.h"

namespace engine {

namespace {
bool inside(const Image& image, int x, int y) {
  return x >= 0 && y >= 0 && x < image.width && y < image.height &&
         image.rgba.size() >= static_cast<size_t>(image.width) * image.height * 4;
}
size_t offset(const Image& image, int x, int y) {
  // Four bytes per pixel: (1, 2) in a picture 4 wide starts at (2 * 4 + 1) * 4 = 36.
  return (static_cast<size_t>(y) * static_cast<size_t>(image.width) + static_cast<size_t>(x)) * 4;
}
}  // namespace

Color Image::pixel(int x, int y) const {
  if (!inside(*this, x, y)) return Color::clear();
  const size_t i = offset(*this, x, y);
  return {rgba[i] / 255.0f, rgba[i + 1] / 255.0f, rgba[i + 2] / 255.0f, rgba[i + 3] / 255.0f};
}

uint32_t Image::pixel_rgba(int x, int y) const {
  if (!inside(*this, x, y)) return 0;
  const size_t i = offset(*this, x, y);
  return (uint32_t{rgba[i]} << 24) | (uint32_t{rgba[i + 1]} << 16) | (uint32_t{rgba[i + 2]} << 8) |
         uint32_t{rgba[i + 3]};
}

}  // namespace engine
