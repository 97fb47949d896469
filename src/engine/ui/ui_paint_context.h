#pragma once
// What a widget needs to add its shapes to a canvas's draw list.

#include <string_view>

#include "engine/ui/font_library.h"
#include "engine/ui/glyph_atlas.h"
#include "engine/ui/text_layout.h"
#include "engine/ui/ui_draw_list.h"
#include "engine/ui/ui_texture_table.h"

namespace engine {

struct UiPaintContext {
  UiCanvasBuilder& builder;
  FontLibrary& fonts;
  GlyphAtlas& atlas;
  UiTextureTable& textures;
  float scale = 1;  // pixels per canvas unit
  Rect2D clip;      // screen pixels

  // A solid rectangle through the atlas's white block.
  void fill_rect(const Rect2D& rect, Color color, const std::string& material = {});
  // The glyphs of a layout made at `pixel_size`, as atlas quads, moved by `offset` pixels.
  void draw_glyphs(const TextLayoutResult& layout, int pixel_size, Color color,
                   Vec2 offset = {0, 0});
};

}  // namespace engine
