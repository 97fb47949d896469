#pragma once
// The UI's one texture for text and solid shapes: an RGBA8 image (white, with the glyph's
// coverage in alpha) that grows in height as glyphs arrive, plus a white block for untextured
// quads, so a canvas of text and plain panels is drawn from a single texture.
// Glyph rectangles are in atlas pixels; texture coordinates are made from them when a frame's
// draw list is finished, because the atlas may grow while the frame is being built.

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/core/math.h"
#include "engine/ui/font_library.h"

namespace engine {

struct AtlasGlyph {
  int x = 0, y = 0;  // top-left texel in the atlas
  int width = 0, height = 0;
  int bearing_x = 0, bearing_y = 0;
};

class GlyphAtlas {
 public:
  explicit GlyphAtlas(int width = 1024, int initial_height = 256, int max_height = 4096);

  // The glyph's place in the atlas, rasterised on first use. nullptr for a glyph with no pixels
  // (a space) and for one that no longer fits (see overflowed()).
  const AtlasGlyph* glyph(FontLibrary& fonts, GlyphId id, int pixel_size);
  // The centre of the white block, in atlas pixels.
  Vec2 white_texel() const { return {1.5f, 1.5f}; }

  int width() const { return width_; }
  int height() const { return height_; }
  const std::vector<uint8_t>& rgba() const { return rgba_; }
  // Moves on whenever the pixels change, so a renderer knows when to upload again.
  uint64_t version() const { return version_; }
  // The atlas filled up at its largest size; clear() at the start of the next frame.
  bool overflowed() const { return overflowed_; }
  void clear();
  size_t glyph_count() const { return glyphs_.size(); }

 private:
  bool place(int w, int h, int& x, int& y);
  void grow(int min_height);

  int width_;
  int height_;
  int initial_height_;
  int max_height_;
  std::vector<uint8_t> rgba_;
  uint64_t version_ = 1;
  bool overflowed_ = false;
  int shelf_x_ = 0, shelf_y_ = 0, shelf_h_ = 0;
  struct Entry {
    AtlasGlyph glyph;
    bool has_pixels = false;
  };
  std::unordered_map<uint64_t, Entry> glyphs_;
};

}  // namespace engine
