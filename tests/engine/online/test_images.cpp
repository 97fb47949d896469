/*
 * Builds small JPEG and PNG files in memory and compares colours with a tolerance, so image tests
 * need no files on disk. Each maker fills a tightly packed buffer row by row, then stb_image_write
 * encodes it and hands the bytes to append, which collects them in the returned string. The
 * encoder is compiled in here with static linkage, so it cannot clash with another copy in the
 * program.
 */
#include "engine/online/test_images.h"

#include <cstdlib>
#include <vector>

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

namespace online_test {

namespace {

void append(void* context, void* data, int size) {
  static_cast<std::string*>(context)->append(static_cast<const char*>(data),
                                             static_cast<size_t>(size));
}

}  // namespace

std::string make_two_colour_jpeg(int width, int height, uint32_t left, uint32_t right) {
  std::vector<uint8_t> rgb(static_cast<size_t>(width) * static_cast<size_t>(height) * 3);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      // With an odd width the middle column is `right`: width 5 gives columns 0 and 1 `left`, 2 to
      // 4 `right`.
      const uint32_t c = x < width / 2 ? left : right;
      uint8_t* p =
          &rgb[(static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 3];
      p[0] = static_cast<uint8_t>(c >> 16);
      p[1] = static_cast<uint8_t>(c >> 8);
      p[2] = static_cast<uint8_t>(c);
    }
  }
  std::string out;
  stbi_write_jpg_to_func(&append, &out, width, height, 3, rgb.data(), 95);
  return out;
}

std::string make_png(int width, int height, uint32_t rgba) {
  std::vector<uint8_t> px(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
  for (size_t i = 0; i < px.size(); i += 4) {
    px[i] = static_cast<uint8_t>(rgba >> 24);
    px[i + 1] = static_cast<uint8_t>(rgba >> 16);
    px[i + 2] = static_cast<uint8_t>(rgba >> 8);
    px[i + 3] = static_cast<uint8_t>(rgba);
  }
  std::string out;
  stbi_write_png_to_func(&append, &out, width, height, 4, px.data(), width * 4);
  return out;
}

bool close_colour(uint32_t a, uint32_t b, int tolerance) {
  for (int shift = 0; shift < 32; shift += 8) {
    const int ca = static_cast<int>((a >> shift) & 0xFF),
              cb = static_cast<int>((b >> shift) & 0xFF);
    if (std::abs(ca - cb) > tolerance) return false;
  }
  return true;
}

}  // namespace online_test
