/*
 * Turns an icon name into one glyph, places that glyph's drawn box in the rectangle by the
 * alignment and draws it, with its shadow first if it has one. It builds a one-glyph layout result
 * by hand, so the drawing goes through the same call as laid-out text.
 */
#include "engine/ui/ui_icon.h"

#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/ui/font_library.h"
#include "engine/ui/ui_paint_context.h"

namespace engine {

void UiIcon::bind(TypeBuilder<UiIcon>& type) {
  type.field("icon", &UiIcon::icon, "a name from the icon table of config/fonts.json")
      .field("font", &UiIcon::font, "font chain holding the icon font; empty: the first")
      .field("size", &UiIcon::size, "canvas units")
      .field("alignment", &UiIcon::alignment, "UpperLeft ... LowerRight");
}

void UiIcon::paint(UiPaintContext& ctx, const Rect2D& screen_rect) {
  if (icon.empty() || ctx.fonts.empty()) return;
  const std::optional<char32_t> cp = ctx.fonts.icon(icon);
  if (!cp) {
    engine().log().once(LogLevel::kWarning, "ui: no icon named '" + icon + "' (on '" +
                                                object().path() +
                                                "'); config/fonts.json lists the icons");
    return;
  }
  // At least one pixel, however small the canvas scale makes the icon.
  const int pixel_size = std::max(1, static_cast<int>(std::lround(size * ctx.scale)));
  const GlyphId glyph = ctx.fonts.resolve(ctx.fonts.chain(font), *cp);
  const GlyphMetrics& m = ctx.fonts.metrics(glyph, pixel_size);
  // Icons sit by their drawn box, not by a line of text: a centred icon is centred to the pixel.
  const int anchor = static_cast<int>(alignment);
  // Relies on anchors being numbered row by row, three to a row: 4 gives column 0.5 and row 0.5.
  const float column = static_cast<float>(anchor % 3) / 2;  // 0 left, 0.5 centre, 1 right
  const float row = static_cast<float>(anchor / 3) / 2;     // 0 upper, 0.5 middle, 1 lower
  const Vec2 size_px{static_cast<float>(m.width), static_cast<float>(m.height)};
  const float left = screen_rect.min.x + (screen_rect.width() - size_px.x) * column;
  // y points up, so the gap is taken down from max.y: a 20 pixel glyph in a 100 pixel rectangle at
  // row 0.5 starts 40 below the top.
  const float top = screen_rect.max.y - (screen_rect.height() - size_px.y) * row;
  TextLayoutResult placed;
  // The bearings are taken off because the layout holds the glyph's origin, not the corner of its
  // box.
  placed.glyphs.push_back(
      {glyph, {left - static_cast<float>(m.bearing_x), top - static_cast<float>(m.bearing_y)}});
  if (shadow_color.a > 0)
    ctx.draw_glyphs(placed, pixel_size, shadow_for(color), shadow_offset * ctx.scale);
  ctx.draw_glyphs(placed, pixel_size, color);
}

}  // namespace engine
