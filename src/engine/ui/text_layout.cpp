/*
 * Turns a string into positioned glyphs inside a box. The text first becomes a list of items with
 * glyph and advance, then is cut into lines as index ranges over that list, and last each line is
 * placed by the alignment. The size search repeats this whole layout at different pixel sizes and
 * reads only whether the result fits.
 */
#include "engine/ui/text_layout.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Wrapping and the final fit test share this tolerance in pixels, so rounding does not make them
// disagree.
constexpr float kFitSlack = 0.5f;

// Characters between which a line may break without a space.
bool breaks_anywhere(char32_t cp) {
  return (cp >= 0x2E80 && cp <= 0x9FFF) ||  // CJK radicals, kana, unified ideographs
         (cp >= 0xF900 && cp <= 0xFAFF) || (cp >= 0xFF00 && cp <= 0xFFEF) ||
         (cp >= 0x20000 && cp <= 0x2FFFF);
}

struct Item {
  char32_t cp;
  GlyphId glyph;
  float advance;
};

struct Line {
  size_t begin = 0, end = 0;  // items [begin, end)
  float width = 0;
};

float width_of(const std::vector<Item>& items, size_t begin, size_t end) {
  // Trailing spaces take no room at the end of a line.
  while (end > begin && items[end - 1].cp == ' ')
    --end;
  float w = 0;
  for (size_t i = begin; i < end; ++i)
    w += items[i].advance;
  return w;
}

// Greedy: each line takes items until the next one would overflow, then is cut at the last break
// position, or in mid-word if there is none. With advances of 3 and a width of 10, "ab cd" reaches
// 12 at "c", so the lines are "ab" and "cd", each 6 wide.
std::vector<Line> break_lines(const std::vector<Item>& items, bool wrap, float max_width) {
  std::vector<Line> lines;
  size_t start = 0;
  size_t last_break = 0;  // a break position after start, 0 if none yet
  float run = 0;
  for (size_t i = 0; i < items.size(); ++i) {
    const Item& it = items[i];
    if (it.cp == '\n') {
      lines.push_back({start, i, width_of(items, start, i)});
      start = i + 1;
      last_break = 0;
      run = 0;
      continue;
    }
    // Spaces may hang over the edge and never start a new line. The test on start leaves at least
    // one item on each wrapped line, even one wider than the box.
    if (wrap && it.cp != ' ' && run + it.advance > max_width + kFitSlack && i > start) {
      const size_t cut = last_break > start ? last_break : i;
      lines.push_back({start, cut, width_of(items, start, cut)});
      start = cut;
      // Stops at item i at the latest, since that is not a space, so start never passes i.
      while (start < items.size() && items[start].cp == ' ')
        ++start;
      last_break = 0;
      run = 0;
      for (size_t k = start; k < i; ++k)
        run += items[k].advance;
    }
    run += it.advance;
    if (it.cp == ' ') last_break = i + 1;
    if (breaks_anywhere(it.cp)) {
      last_break = i + 1;
    } else if (i + 1 < items.size() && breaks_anywhere(items[i + 1].cp)) {
      // A break is also allowed just before such a character, as where Latin text runs into kana.
      last_break = i + 1;
    }
  }
  // Always adds a last line, so empty text gives one line and the line count is never zero.
  lines.push_back({start, items.size(), width_of(items, start, items.size())});
  return lines;
}

// column() and row() rely on the anchors being numbered row by row from the top left, three to a
// row: 5 is column 2, row 1, the middle right.
int column(TextAnchor a) {
  return static_cast<int>(a) % 3;
}
int row(TextAnchor a) {
  return static_cast<int>(a) / 3;
}

}  // namespace

TextLayoutResult layout_text(FontLibrary& fonts, std::u32string_view text, const TextStyle& style,
                             const Rect2D& box) {
  TextLayoutResult out;
  std::vector<Item> items;
  items.reserve(text.size());
  for (char32_t cp : text) {
    if (cp == '\r') continue;
    if (cp == '\n') {
      items.push_back({cp, {}, 0});
      continue;
    }
    if (FontLibrary::is_invisible(cp)) continue;
    const GlyphId g = fonts.resolve(style.chain, cp == '\t' ? U' ' : cp);
    items.push_back({cp, g, fonts.metrics(g, style.pixel_size).advance});
  }
  const std::vector<Line> lines = break_lines(items, style.wrap, box.width());
  const LineMetrics lm = fonts.line_metrics(style.chain, style.pixel_size);
  const float line_height = std::round(lm.line_height * style.line_spacing);
  const float block_height =
      (lm.ascender - lm.descender) + line_height * static_cast<float>(lines.size() - 1);

  float top = box.max.y;
  if (row(style.alignment) == 1) top = std::round(box.center().y + block_height * 0.5f);
  if (row(style.alignment) == 2) top = box.min.y + block_height;

  float widest = 0;
  float left_most = box.max.x;
  for (size_t l = 0; l < lines.size(); ++l) {
    const Line& line = lines[l];
    float x = box.min.x;
    if (column(style.alignment) == 1) x = std::round(box.center().x - line.width * 0.5f);
    if (column(style.alignment) == 2) x = box.max.x - line.width;
    left_most = std::min(left_most, x);
    widest = std::max(widest, line.width);
    const float baseline = top - lm.ascender - line_height * static_cast<float>(l);
    for (size_t i = line.begin; i < line.end; ++i) {
      const Item& it = items[i];
      // Blanks only move the pen.
      if (it.cp != ' ' && it.cp != '\t') out.glyphs.push_back({it.glyph, {x, baseline}});
      x += it.advance;
    }
  }
  out.line_count = static_cast<int>(lines.size());
  out.bounds = Rect2D({left_most, top - block_height}, {left_most + widest, top});
  out.fits = widest <= box.width() + kFitSlack && block_height <= box.height() + kFitSlack;
  return out;
}

// Binary search for the largest size that fits, which assumes that sizes below a fitting one fit
// too. From 10 to 20 with 17 the largest that fits, it tries 15, 18, 16 and 17. When nothing fits,
// the result is the minimum, raised to at least 1.
int best_fit_size(FontLibrary& fonts, std::u32string_view text, TextStyle style, const Rect2D& box,
                  int min_size, int max_size) {
  int lo = std::max(1, min_size);
  int hi = std::max(lo, max_size);
  int best = lo;
  while (lo <= hi) {
    const int mid = (lo + hi) / 2;
    style.pixel_size = mid;
    if (layout_text(fonts, text, style, box).fits) {
      best = mid;
      lo = mid + 1;
    } else {
      hi = mid - 1;
    }
  }
  return best;
}

}  // namespace engine
