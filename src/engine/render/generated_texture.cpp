/*
 * Paints small square pictures from formulas. generate_texture picks a pattern by name and passes
 * its shading function to make, which calls it once per texel and stores the colour as opaque RGBA
 * bytes. The patterns draw their irregularities from hash01 and tiled_noise, which depend only on
 * their arguments, so the same name gives the same picture each time.
 */
#include "engine/render/generated_texture.h"

#include <algorithm>
#include <cstdint>

namespace engine {

namespace {

constexpr int kSize = 128;

// A hash of integer coordinates to 0..1: repeatable value noise.
float hash01(int x, int y, uint32_t seed) {
  // The arithmetic is unsigned so that overflow wraps in a defined way, which the mixing relies
  // on.
  uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u + seed;
  h = (h ^ (h >> 13)) * 1274126177u;
  return static_cast<float>((h ^ (h >> 16)) & 0xFFFFu) / 65535.0f;
}

// Smooth noise with period `cells` across the texture, so it tiles.
float tiled_noise(float u, float v, int cells, uint32_t seed) {
  const float x = u * cells, y = v * cells;
  const int x0 = static_cast<int>(x), y0 = static_cast<int>(y);
  const float fx = x - x0, fy = y - y0;
  // Wrapping the lattice coordinates makes the noise periodic: with 8 cells, the right neighbour
  // of cell 7 is cell 0 again.
  auto at = [&](int cx, int cy) { return hash01(cx % cells, cy % cells, seed); };
  // Smoothstep weights flatten the slope at cell borders, which hides the lattice: 0.25 becomes
  // about 0.156.
  const float sx = fx * fx * (3 - 2 * fx), sy = fy * fy * (3 - 2 * fy);
  const float top = at(x0, y0) + (at(x0 + 1, y0) - at(x0, y0)) * sx;
  const float bottom = at(x0, y0 + 1) + (at(x0 + 1, y0 + 1) - at(x0, y0 + 1)) * sx;
  return top + (bottom - top) * sy;
}

template <class Shade>
Image make(Shade shade) {
  Image image;
  image.width = image.height = kSize;
  image.rgba.resize(kSize * kSize * 4);
  for (int y = 0; y < kSize; ++y) {
    for (int x = 0; x < kSize; ++x) {
      // Samples at texel centres, so u and v run from 0.5/128 to 127.5/128 and never reach 0 or 1.
      // The patterns' integer cell numbers therefore stay in range.
      const float u = (x + 0.5f) / kSize, v = (y + 0.5f) / kSize;
      const Color c = shade(u, v, x, y);
      const size_t i = (static_cast<size_t>(y) * kSize + x) * 4;
      // Shades may exceed 1 (a brick's tone reaches up to 1.08), and without the clamp the
      // conversion to a byte would be out of range. The cast truncates: 0.95 becomes 242.
      image.rgba[i] = static_cast<uint8_t>(std::clamp(c.r, 0.0f, 1.0f) * 255);
      image.rgba[i + 1] = static_cast<uint8_t>(std::clamp(c.g, 0.0f, 1.0f) * 255);
      image.rgba[i + 2] = static_cast<uint8_t>(std::clamp(c.b, 0.0f, 1.0f) * 255);
      image.rgba[i + 3] = 255;
    }
  }
  return image;
}

Color grey(float g) {
  return {g, g, g, 1};
}

}  // namespace

Image generate_texture(std::string_view pattern) {
  if (pattern == "checker") {
    // Squares of 16 texels make 8 per side; the even number keeps the alternation intact where the
    // texture repeats.
    return make(
        [](float, float, int x, int y) { return grey(((x / 16 + y / 16) % 2) ? 0.95f : 0.7f); });
  }
  if (pattern == "bricks") {
    // 4 courses of 2 bricks, every other course shifted by half a brick.
    return make([](float u, float v, int, int) {
      const int course = static_cast<int>(v * 4);
      const float bu = u * 2 + (course % 2 ? 0.5f : 0.0f);
      const float fu = bu - static_cast<int>(bu), fv = v * 4 - course;
      // A brick is 64 by 32 texels, so 0.04 of its width and 0.08 of its height are both about 2.6
      // texels, giving joints of equal thickness.
      const bool mortar = fu < 0.04f || fu > 0.96f || fv < 0.08f || fv > 0.92f;
      if (mortar) return grey(0.78f + 0.1f * tiled_noise(u, v, 32, 7));
      const int brick = static_cast<int>(bu) + course * 7;
      const float tone =
          0.85f + 0.15f * hash01(brick, course, 3) + 0.08f * tiled_noise(u, v, 16, 9);
      return Color{tone, tone * 0.93f, tone * 0.9f, 1};
    });
  }
  if (pattern == "asphalt") {
    return make([](float u, float v, int x, int y) {
      // The weights add up to 1, so n stays within 0..1 and the grey within 0.75..1.
      const float n = 0.55f * tiled_noise(u, v, 8, 1) + 0.3f * tiled_noise(u, v, 32, 2) +
                      0.15f * hash01(x, y, 5);
      return grey(0.75f + 0.25f * n);
    });
  }
  if (pattern == "planks") {
    return make([](float u, float v, int, int) {
      const int plank = static_cast<int>(u * 4);
      const float fu = u * 4 - plank;
      if (fu < 0.03f || fu > 0.97f) return grey(0.55f);
      // One noise cell spans a plank's width while 16 run along v. The plank's offset moves each
      // to other cells: plank 0 reads column 0, plank 1 column 5.
      const float grain = tiled_noise(u * 0.25f + plank * 0.25f, v, 16, 11);
      const float tone = 0.8f + 0.2f * grain + 0.1f * hash01(plank, 0, 4);
      return Color{tone, tone * 0.92f, tone * 0.85f, 1};
    });
  }
  if (pattern == "concrete") {
    return make([](float u, float v, int x, int y) {
      // Only the low edges carry a joint, one texel wide, so repeated tiles show a single line
      // between them rather than a double one.
      const bool joint = u < 0.01f || v < 0.01f;
      const float n = 0.6f * tiled_noise(u, v, 4, 21) + 0.4f * hash01(x, y, 22);
      return grey(joint ? 0.7f : 0.85f + 0.15f * n);
    });
  }
  return Image{};
}

}  // namespace engine
