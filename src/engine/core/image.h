#pragma once
// An RGBA picture in memory, top row first: a decoded download, a generated texture, a
// captured frame.

#include <cstdint>
#include <vector>

#include "engine/core/math.h"

namespace engine {

struct Image {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgba;  // width * height * 4 bytes, rows top to bottom

  bool empty() const { return width <= 0 || height <= 0; }
  // x from the left, y from the top; clear outside the picture.
  Color pixel(int x, int y) const;
  // The same pixel packed as 0xRRGGBBAA (0 outside); handy for exact comparisons.
  uint32_t pixel_rgba(int x, int y) const;
};

}  // namespace engine
