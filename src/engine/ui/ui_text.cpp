/*
 * Turns a label's text into drawn glyphs on each paint: decode to code points, gather the fields
 * into a TextStyle, settle the pixel size, lay out, draw. Only the pixel size is kept between
 * paints, for painted_pixel_size() to report.
 */
#include "engine/ui/ui_text.h"

#include <cmath>

#include "engine/ui/ui_paint_context.h"
#include "engine/ui/utf8.h"

namespace engine {

void UiText::bind(TypeBuilder<UiText>& type) {
  type.field("text", &UiText::text, "UTF-8; right-to-left text already in display order")
      .field("font", &UiText::font, "font chain from config/fonts.json; empty: the first")
      .field("font_size", &UiText::font_size, "canvas units")
      .field("alignment", &UiText::alignment, "UpperLeft ... LowerRight")
      .field("wrap", &UiText::wrap, "break lines at the rectangle's width")
      .field("best_fit", &UiText::best_fit, "shrink or grow between min_size and max_size")
      .field("min_size", &UiText::min_size, "smallest best-fit size")
      .field("max_size", &UiText::max_size, "largest best-fit size")
      .field("line_spacing", &UiText::line_spacing, "multiple of the font's line height");
}

void UiText::paint(UiPaintContext& ctx, const Rect2D& screen_rect) {
  // Returning here leaves painted_pixel_size_ at its earlier value.
  if (text.empty() || ctx.fonts.empty()) return;
  const std::u32string cps = utf8_to_codepoints(text);
  TextStyle style;
  style.chain = ctx.fonts.chain(font);
  style.alignment = alignment;
  style.wrap = wrap;
  style.line_spacing = line_spacing;
  // Canvas units become whole pixels: 14 at a scale of 1.5 gives 21. The floor of 1 keeps a tiny
  // scale from rounding the size to 0.
  style.pixel_size = std::max(1, static_cast<int>(std::lround(font_size * ctx.scale)));
  if (best_fit) {
    // The bounds are scaled like font_size, so the search works in pixels too; its result replaces
    // the size set above.
    style.pixel_size = best_fit_size(ctx.fonts, cps, style, screen_rect,
                                     static_cast<int>(std::lround(min_size * ctx.scale)),
                                     static_cast<int>(std::lround(max_size * ctx.scale)));
  }
  painted_pixel_size_ = style.pixel_size;
  const TextLayoutResult layout = layout_text(ctx.fonts, cps, style, screen_rect);
  // Drawn before the text so that the text lies on top; both use the same layout.
  if (shadow_color.a > 0)
    ctx.draw_glyphs(layout, style.pixel_size, shadow_for(color), shadow_offset * ctx.scale);
  ctx.draw_glyphs(layout, style.pixel_size, color);
}

}  // namespace engine
