/*
 * Adds each 3D text to the engine's UiWorld while it is enabled, and turns its string into
 * coloured glyph quads on request. Building lays the text out in pixels, scales the result to
 * world units and moves it by the object's local-to-world matrix, so the vertices come out in
 * world space. Quads are appended to the output, which can therefore hold several texts.
 */
#include "engine/ui/text_mesh_3d.h"

#include "engine/core/scene_object.h"
#include "engine/ui/glyph_atlas.h"
#include "engine/ui/ui_draw_list.h"
#include "engine/ui/ui_world.h"
#include "engine/ui/utf8.h"

namespace engine {

void TextMesh3D::bind(TypeBuilder<TextMesh3D>& type) {
  type.field("text", &TextMesh3D::text)
      .field("font", &TextMesh3D::font, "font chain; empty: the first")
      .field("font_size", &TextMesh3D::font_size, "rasterised pixel size")
      .field("character_size", &TextMesh3D::character_size, "world height of one em")
      .field("anchor", &TextMesh3D::anchor, "which point of the text sits at the origin")
      .field("color", &TextMesh3D::color)
      .field("line_spacing", &TextMesh3D::line_spacing);
}

void TextMesh3D::on_enable() {
  UiWorld::of(engine()).texts.add(this);
}

void TextMesh3D::on_disable() {
  UiWorld::of(engine()).texts.remove(this);
}

void TextMesh3D::build(FontLibrary& fonts, GlyphAtlas& atlas, UiWorldText& out) const {
  if (text.empty() || fonts.empty() || font_size <= 0) return;
  TextStyle style;
  style.chain = fonts.chain(font);
  style.pixel_size = font_size;
  style.alignment = anchor;
  style.wrap = false;
  style.line_spacing = line_spacing;
  // The box is a single point at the origin, so the alignment alone decides which part of the text
  // block lands there. It has no width to wrap to, which is why wrapping is off.
  const TextLayoutResult layout =
      layout_text(fonts, utf8_to_codepoints(text), style, Rect2D({0, 0}, {0, 0}));
  // World units per pixel: the defaults give 0.25 / 32 = 0.0078125. The early return on font_size
  // keeps the divisor above zero.
  const float unit = character_size / static_cast<float>(font_size);
  const Mat4 to_world = object().local_to_world();
  const uint32_t packed = pack_color(color);
  for (const PlacedGlyph& pg : layout.glyphs) {
    const AtlasGlyph* g = atlas.glyph(fonts, pg.glyph, font_size);
    if (!g) continue;
    const float x0 = pg.pen.x + static_cast<float>(g->bearing_x);
    const float y1 = pg.pen.y + static_cast<float>(g->bearing_y);
    const float x1 = x0 + static_cast<float>(g->width);
    const float y0 = y1 - static_cast<float>(g->height);
    // Taken before the four corners are pushed, so the indices stay right when the output already
    // holds other glyphs.
    const auto base = static_cast<uint32_t>(out.vertices.size());
    const Vec2 corners[4] = {{x0, y1}, {x1, y1}, {x1, y0}, {x0, y0}};
    const Vec2 uvs[4] = {
        {static_cast<float>(g->x), static_cast<float>(g->y)},
        {static_cast<float>(g->x + g->width), static_cast<float>(g->y)},
        {static_cast<float>(g->x + g->width), static_cast<float>(g->y + g->height)},
        {static_cast<float>(g->x), static_cast<float>(g->y + g->height)}};
    for (int i = 0; i < 4; ++i) {
      const Vec3 local{corners[i].x * unit, corners[i].y * unit, 0};
      out.vertices.push_back({to_world.transform_point(local), uvs[i], packed});
    }
    for (uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u})
      out.indices.push_back(base + i);
  }
}

}  // namespace engine
