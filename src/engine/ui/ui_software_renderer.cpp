/*
 * Fills an RGBA image on the CPU from the triangles of a draw list and writes such images as PNG.
 * Each command resolves its texture once, then its triangles are scanned pixel by pixel, sampled,
 * tinted and blended in list order, so later triangles cover earlier ones. Coordinates count y
 * from the bottom while the rows are stored from the top; blend and pixel do the flip. Pixels
 * decoded from files are owned by the rasterizing call and freed before it returns.
 */
#include "engine/ui/ui_software_renderer.h"

#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#include <stb/stb_image.h>
#include <stb/stb_image_write.h>

#include <algorithm>
#include <cmath>
#include <map>

namespace engine {

namespace {

struct Texture {
  int width = 0, height = 0;
  const uint8_t* rgba = nullptr;
};

Color sample(const Texture& t, Vec2 uv) {
  // A texture that could not be found or decoded samples as white, so its quad still appears in
  // its plain vertex colour.
  if (!t.rgba || t.width <= 0 || t.height <= 0) return Color::white();
  // The clamp keeps uv 1.0 on the last texel: with width 4 it gives 4, which becomes 3.
  // Coordinates outside 0..1 repeat the border texel and do not wrap.
  const int x =
      std::clamp(static_cast<int>(std::floor(uv.x * static_cast<float>(t.width))), 0, t.width - 1);
  const int y = std::clamp(static_cast<int>(std::floor(uv.y * static_cast<float>(t.height))), 0,
                           t.height - 1);
  const uint8_t* p = t.rgba + (static_cast<size_t>(y) * static_cast<size_t>(t.width) + x) * 4;
  return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

void blend(UiRgbaImage& img, int x, int y_from_bottom, Color src) {
  if (src.a <= 0) return;
  // Row 0 is the top: in an image 100 high, y 0 lands in row 99. There is no bounds check here, so
  // the caller must pass a pixel inside the image.
  const int row = img.height - 1 - y_from_bottom;
  uint8_t* p = &img.rgba[(static_cast<size_t>(row) * static_cast<size_t>(img.width) + x) * 4];
  const float a = mathf::clamp01(src.a);
  auto mix = [a](uint8_t dst, float s) {
    // White at alpha 0.5 over black gives 0.5 * 255 = 127.5, rounded to 128.
    return static_cast<uint8_t>(std::lround((s * a + (dst / 255.0f) * (1 - a)) * 255.0f));
  };
  p[0] = mix(p[0], mathf::clamp01(src.r));
  p[1] = mix(p[1], mathf::clamp01(src.g));
  p[2] = mix(p[2], mathf::clamp01(src.b));
  // Coverage adds up instead of mixing like a colour: alpha 0.5 over an opaque pixel stays 1.
  p[3] = static_cast<uint8_t>(std::lround((a + (p[3] / 255.0f) * (1 - a)) * 255.0f));
}

// Twice the signed area of the triangle a, b, p: positive when p lies to the left of the line from
// a to b with y pointing up, zero when it lies on it.
float edge(Vec2 a, Vec2 b, Vec2 p) {
  return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
}

void draw_triangle(UiRgbaImage& img, const UiVertex& v0, const UiVertex& v1, const UiVertex& v2,
                   const Texture& tex) {
  const float area = edge(v0.position, v1.position, v2.position);
  // A triangle collapsed to a line or point covers nothing, and its area is the divisor below.
  if (std::abs(area) < 1e-8f) return;
  // The bounding box is cut to the image, which is what keeps blend inside the buffer.
  const int x0 = std::max(
      0, static_cast<int>(std::floor(std::min({v0.position.x, v1.position.x, v2.position.x}))));
  const int x1 = std::min(
      img.width - 1,
      static_cast<int>(std::ceil(std::max({v0.position.x, v1.position.x, v2.position.x}))));
  const int y0 = std::max(
      0, static_cast<int>(std::floor(std::min({v0.position.y, v1.position.y, v2.position.y}))));
  const int y1 = std::min(
      img.height - 1,
      static_cast<int>(std::ceil(std::max({v0.position.y, v1.position.y, v2.position.y}))));
  const Color c0 = unpack_color(v0.color), c1 = unpack_color(v1.color), c2 = unpack_color(v2.color);
  for (int y = y0; y <= y1; ++y) {
    for (int x = x0; x <= x1; ++x) {
      // Coverage is tested at the pixel's centre.
      const Vec2 p{static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f};
      // Dividing by the signed area makes the weights positive inside for either winding, so no
      // triangle is dropped for facing the other way. Inside, the three weights add up to 1 and
      // serve to interpolate uv and colour.
      float w0 = edge(v1.position, v2.position, p) / area;
      float w1 = edge(v2.position, v0.position, p) / area;
      float w2 = edge(v0.position, v1.position, p) / area;
      if (w0 < 0 || w1 < 0 || w2 < 0) continue;
      const Vec2 uv = v0.uv * w0 + v1.uv * w1 + v2.uv * w2;
      const Color t = sample(tex, uv);
      const Color vc{c0.r * w0 + c1.r * w1 + c2.r * w2, c0.g * w0 + c1.g * w1 + c2.g * w2,
                     c0.b * w0 + c1.b * w1 + c2.b * w2, c0.a * w0 + c1.a * w1 + c2.a * w2};
      blend(img, x, y, {vc.r * t.r, vc.g * t.g, vc.b * t.b, vc.a * t.a});
    }
  }
}

}  // namespace

Color UiRgbaImage::pixel(int x, int y_from_bottom) const {
  if (x < 0 || x >= width || y_from_bottom < 0 || y_from_bottom >= height) return Color::clear();
  const int row = height - 1 - y_from_bottom;
  const uint8_t* p = &rgba[(static_cast<size_t>(row) * static_cast<size_t>(width) + x) * 4];
  return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

UiRgbaImage rasterize_draw_list(const UiDrawList& list, const GlyphAtlas& atlas,
                                const UiTextureTable& textures,
                                const std::filesystem::path& assets_root, Color background) {
  UiRgbaImage img;
  // Fractions of a pixel are cut off, and an empty screen still gives a 1 x 1 image.
  img.width = std::max(1, static_cast<int>(list.screen_size.x));
  img.height = std::max(1, static_cast<int>(list.screen_size.y));
  img.rgba.resize(static_cast<size_t>(img.width) * static_cast<size_t>(img.height) * 4);
  for (size_t i = 0; i < img.rgba.size(); i += 4) {
    img.rgba[i] = static_cast<uint8_t>(std::lround(mathf::clamp01(background.r) * 255));
    img.rgba[i + 1] = static_cast<uint8_t>(std::lround(mathf::clamp01(background.g) * 255));
    img.rgba[i + 2] = static_cast<uint8_t>(std::lround(mathf::clamp01(background.b) * 255));
    img.rgba[i + 3] = static_cast<uint8_t>(std::lround(mathf::clamp01(background.a) * 255));
  }
  // Files decoded once per call; stbi memory freed at the end.
  std::map<UiTextureId, std::pair<Texture, uint8_t*>> files;
  // Keeps in-memory pictures alive until drawing ends, since a Texture only points into their
  // buffers.
  std::vector<std::shared_ptr<const UiPixelImage>> held;
  auto texture_for = [&](UiTextureId id) -> Texture {
    if (id == kUiAtlasTexture) return {atlas.width(), atlas.height(), atlas.rgba().data()};
    if (auto it = files.find(id); it != files.end()) return it->second.first;
    Texture t;
    uint8_t* owned = nullptr;
    if (const UiTextureEntry* e = textures.find(id)) {
      if (auto pixels = e->pixels.lock()) {
        t = {pixels->width, pixels->height, pixels->rgba.data()};
        held.push_back(std::move(pixels));
      } else if (!e->path.empty()) {
        int w = 0, h = 0, n = 0;
        // Four channels are asked for whatever the file holds, to match the 4-byte step in sample.
        owned = stbi_load((assets_root / e->path).string().c_str(), &w, &h, &n, 4);
        if (owned) t = {w, h, owned};
      }
    }
    // A failed load is remembered too, so a missing file is tried once per call and not once per
    // command.
    files[id] = {t, owned};
    return t;
  };
  for (const UiCanvasDraw& canvas : list.canvases) {
    for (const UiDrawCommand& cmd : canvas.commands) {
      const Texture tex = texture_for(cmd.texture);
      const uint32_t end = cmd.first_index + cmd.index_count;
      // Steps by whole triangles; one or two indices left over at the end are ignored.
      for (uint32_t i = cmd.first_index; i + 2 < end && i + 2 < canvas.indices.size(); i += 3) {
        draw_triangle(img, canvas.vertices[canvas.indices[i]],
                      canvas.vertices[canvas.indices[i + 1]],
                      canvas.vertices[canvas.indices[i + 2]], tex);
      }
    }
  }
  for (auto& [id, entry] : files) {
    // Only pixels from stbi_load have an owner here; in-memory pictures are released with `held`.
    if (entry.second) stbi_image_free(entry.second);
  }
  return img;
}

bool write_png(const UiRgbaImage& image, const std::filesystem::path& file) {
  if (image.width <= 0 || image.height <= 0) return false;
  return stbi_write_png(file.string().c_str(), image.width, image.height, 4, image.rgba.data(),
                        image.width * 4) != 0;
}

}  // namespace engine
