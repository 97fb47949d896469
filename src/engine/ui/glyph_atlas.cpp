/*
 * Rasterises a glyph on its first request, packs it onto a shelf of the shared image and answers
 * later requests from a map. A request passes through the map, the font library and the shelf
 * packer, which makes the image taller when needed. Once a glyph fails to fit, new ones are
 * refused until clear() empties the map, which also ends the life of pointers handed out before.
 */
#include "engine/ui/glyph_atlas.h"

#include <algorithm>

namespace engine {

namespace {
constexpr int kPadding = 1;  // keeps bilinear filtering from bleeding into neighbours
// white_texel() points at the middle of texel (1, 1), whose neighbours in this block are all
// white, so filtering there mixes in no other colour.
constexpr int kWhiteBlock = 4;

// Face, size and index get separate bit ranges: face 1 at 20 pixels with index 5 gives
// 0x0001001400000005.
uint64_t glyph_key(GlyphId g, int px) {
  return (static_cast<uint64_t>(g.face) << 48) | (static_cast<uint64_t>(px & 0xFFFF) << 32) |
         g.index;
}
}  // namespace

GlyphAtlas::GlyphAtlas(int width, int initial_height, int max_height)
    : width_(width),
      height_(initial_height),
      initial_height_(initial_height),
      max_height_(std::max(initial_height, max_height)) {
  clear();
}

void GlyphAtlas::clear() {
  height_ = initial_height_;
  rgba_.assign(static_cast<size_t>(width_) * static_cast<size_t>(height_) * 4, 0);
  for (int y = 0; y < kWhiteBlock; ++y) {
    for (int x = 0; x < kWhiteBlock; ++x) {
      uint8_t* p = &rgba_[(static_cast<size_t>(y) * static_cast<size_t>(width_) + x) * 4];
      p[0] = p[1] = p[2] = p[3] = 255;
    }
  }
  glyphs_.clear();
  shelf_x_ = kWhiteBlock + kPadding;
  shelf_y_ = 0;
  shelf_h_ = kWhiteBlock;
  overflowed_ = false;
  ++version_;
}

const AtlasGlyph* GlyphAtlas::glyph(FontLibrary& fonts, GlyphId id, int pixel_size) {
  const uint64_t key = glyph_key(id, pixel_size);
  if (auto it = glyphs_.find(key); it != glyphs_.end())
    return it->second.has_pixels ? &it->second.glyph : nullptr;
  if (overflowed_) return nullptr;
  GlyphBitmap bitmap;
  if (!fonts.rasterize(id, pixel_size, bitmap)) {
    // The empty entry remembers that there is nothing to draw, so a space is not rasterised again
    // on each request.
    glyphs_.emplace(key, Entry{});
    return nullptr;
  }
  int x = 0, y = 0;
  if (!place(bitmap.width, bitmap.height, x, y)) {
    overflowed_ = true;
    return nullptr;
  }
  for (int row = 0; row < bitmap.height; ++row) {
    for (int col = 0; col < bitmap.width; ++col) {
      uint8_t* p =
          &rgba_[(static_cast<size_t>(y + row) * static_cast<size_t>(width_) + (x + col)) * 4];
      p[0] = p[1] = p[2] = 255;
      p[3] = bitmap.alpha[static_cast<size_t>(row) * static_cast<size_t>(bitmap.width) + col];
    }
  }
  ++version_;
  Entry e;
  e.glyph = {x, y, bitmap.width, bitmap.height, bitmap.bearing_x, bitmap.bearing_y};
  e.has_pixels = true;
  return &glyphs_.emplace(key, e).first->second.glyph;
}

bool GlyphAtlas::place(int w, int h, int& x, int& y) {
  if (w + kPadding > width_) return false;
  // The next shelf starts below the tallest glyph of this one.
  if (shelf_x_ + w + kPadding > width_) {
    shelf_y_ += shelf_h_ + kPadding;
    shelf_x_ = 0;
    shelf_h_ = 0;
  }
  if (shelf_y_ + h + kPadding > height_) {
    if (shelf_y_ + h + kPadding > max_height_) return false;
    grow(shelf_y_ + h + kPadding);
  }
  x = shelf_x_;
  y = shelf_y_;
  shelf_x_ += w + kPadding;
  shelf_h_ = std::max(shelf_h_, h);
  return true;
}

void GlyphAtlas::grow(int min_height) {
  int h = height_;
  // Doubling keeps growth rare: from 256 rows, a need of 300 gives 512.
  while (h < min_height)
    h *= 2;
  h = std::min(h, max_height_);
  // Rows are stored top to bottom, so growing keeps every placed glyph where it was.
  rgba_.resize(static_cast<size_t>(width_) * static_cast<size_t>(h) * 4, 0);
  height_ = h;
}

}  // namespace engine
