#pragma once
// Places the glyphs of a text in a box: line breaks, word wrapping (at spaces, and between any
// two CJK characters, which have no spaces), alignment, line spacing. Glyphs are laid out left
// to right in the order given: right-to-left text arrives already in display order.

#include <string_view>
#include <vector>

#include "engine/ui/font_library.h"
#include "engine/ui/rect2d.h"

namespace engine {

enum class TextAnchor {
  kUpperLeft,
  kUpperCenter,
  kUpperRight,
  kMiddleLeft,
  kMiddleCenter,
  kMiddleRight,
  kLowerLeft,
  kLowerCenter,
  kLowerRight
};

struct TextStyle {
  int chain = 0;
  int pixel_size = 16;
  TextAnchor alignment = TextAnchor::kUpperLeft;
  bool wrap = false;
  float line_spacing = 1.0f;
};

struct PlacedGlyph {
  GlyphId glyph;
  Vec2 pen;  // the glyph's origin on the baseline, in the box's space (y up)
};

struct TextLayoutResult {
  std::vector<PlacedGlyph> glyphs;
  Rect2D bounds;  // the block of lines: line boxes from the first ascender to the last descender
  int line_count = 0;
  bool fits = true;  // the block lies inside the box
};

TextLayoutResult layout_text(FontLibrary& fonts, std::u32string_view text, const TextStyle& style,
                             const Rect2D& box);

// The largest pixel size in [min_size, max_size] whose layout fits the box (min_size if none).
int best_fit_size(FontLibrary& fonts, std::u32string_view text, TextStyle style, const Rect2D& box,
                  int min_size, int max_size);

}  // namespace engine
