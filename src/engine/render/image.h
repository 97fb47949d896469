#pragma once
// An RGBA picture in memory, top row first: a captured frame or a generated texture.

#include <cstdint>
#include <filesystem>
#include <vector>

#include "engine/core/math.h"

namespace engine {

struct Image {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgba;  // width * height * 4

  bool empty() const { return width <= 0 || height <= 0; }
  // x from the left, y from the top.
  Color pixel(int x, int y) const;
};

// Writes a PNG; false (and a logged error naming the file) when it cannot be written.
bool write_png(const Image& image, const std::filesystem::path& path);
// Reads a PNG, JPEG or TGA file; an empty image (and a logged error) when it cannot be read.
Image read_image(const std::filesystem::path& path);

}  // namespace engine
