/*
 * Turns solid rectangles and laid-out text into quads that share the glyph atlas texture and are
 * clipped to the context's clip rectangle.
 */
#include "engine/ui/ui_paint_context.h"

namespace engine {

void UiPaintContext::fill_rect(const Rect2D& rect, Color color, const std::string& material) {
  // Both texture corners are the same white point, so the quad shows the plain colour.
  const Vec2 w = atlas.white_texel();
  builder.add_quad(rect, {w, w}, color, kUiAtlasTexture, material, clip);
}

void UiPaintContext::draw_glyphs(const TextLayoutResult& layout, int pixel_size, Color color,
                                 Vec2 offset) {
  for (const PlacedGlyph& pg : layout.glyphs) {
    const AtlasGlyph* g = atlas.glyph(fonts, pg.glyph, pixel_size);
    if (!g) continue;
    // Screen y grows upward: a pen at y 50 with bearing 12 and height 14 spans 48 to 62.
    const Vec2 top_left{pg.pen.x + offset.x + static_cast<float>(g->bearing_x),
                        pg.pen.y + offset.y + static_cast<float>(g->bearing_y)};
    const Rect2D quad({top_left.x, top_left.y - static_cast<float>(g->height)},
                      {top_left.x + static_cast<float>(g->width), top_left.y});
    const Rect2D uv({static_cast<float>(g->x), static_cast<float>(g->y)},
                    {static_cast<float>(g->x + g->width), static_cast<float>(g->y + g->height)});
    builder.add_quad(quad, uv, color, kUiAtlasTexture, {}, clip);
  }
}

}  // namespace engine
