#pragma once
// Draws a finished UI draw list on the CPU, the way the GL renderer does (vertex colour x
// texture with the nearest texel, source-over blending), for screenshots of headless runs and
// for tests that look at pixels. Image files are read relative to the content folder.

#include <cstdint>
#include <filesystem>
#include <vector>

#include "engine/core/math.h"
#include "engine/ui/glyph_atlas.h"
#include "engine/ui/ui_draw_list.h"
#include "engine/ui/ui_texture_table.h"

namespace engine {

struct UiRgbaImage {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgba;  // rows top to bottom

  Color pixel(int x, int y_from_bottom) const;
};

UiRgbaImage rasterize_draw_list(const UiDrawList& list, const GlyphAtlas& atlas,
                                const UiTextureTable& textures,
                                const std::filesystem::path& assets_root,
                                Color background = Color::black());

// False (and nothing written) when the file cannot be written.
bool write_png(const UiRgbaImage& image, const std::filesystem::path& file);

}  // namespace engine
