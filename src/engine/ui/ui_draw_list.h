#pragma once
// What the UI asks a renderer to draw in one frame. Each canvas is a vertex array, an index
// array (triangles) and a few commands, each a run of indices sharing one texture and one
// material, in drawing order (back to front). Geometry is clipped on the CPU (scroll views,
// masks), so no scissor state splits a canvas: a canvas of text and plain panels is one draw
// call, and each image texture used between them adds one.
//
// Coordinates are screen pixels with the origin at the bottom left and y up; draw with an
// orthographic projection (0, width, 0, height), blending source-alpha / one-minus-source-alpha,
// colour = vertex colour x texture. Texture 0 is the UI atlas (glyphs and a white block); its
// texture coordinates are final when the list is finished. World-space text (TextMesh3D) comes
// separately, in world units, with the same atlas.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/ui/rect2d.h"

namespace engine {

using UiTextureId = uint32_t;
constexpr UiTextureId kUiAtlasTexture = 0;

// Bytes R, G, B, A in memory order (little-endian packing of r | g<<8 | b<<16 | a<<24).
uint32_t pack_color(Color c);
Color unpack_color(uint32_t rgba);

struct UiVertex {
  Vec2 position;
  Vec2 uv;  // 0..1, v = 0 at the texture's first (top) row
  uint32_t color = 0xFFFFFFFFu;
};

struct UiDrawCommand {
  UiTextureId texture = kUiAtlasTexture;
  std::string material;  // empty: the default UI material
  uint32_t first_index = 0;
  uint32_t index_count = 0;
};

struct UiCanvasDraw {
  ObjectRef canvas;
  ObjectRef camera;  // the canvas's camera; none for a screen overlay
  int sort_order = 0;
  std::vector<UiVertex> vertices;
  std::vector<uint32_t> indices;
  std::vector<UiDrawCommand> commands;
};

struct UiWorldVertex {
  Vec3 position;
  Vec2 uv;
  uint32_t color = 0xFFFFFFFFu;
};

// Glyph quads of one TextMesh3D in world space, drawn with the atlas.
struct UiWorldText {
  ObjectRef object;
  std::vector<UiWorldVertex> vertices;
  std::vector<uint32_t> indices;
};

struct UiDrawList {
  Vec2 screen_size;
  // Back to front: by sort order, then by creation; debug labels last.
  std::vector<UiCanvasDraw> canvases;
  std::vector<UiWorldText> world_texts;

  void clear();
  size_t command_count() const;
};

// How a widget's state changes what it draws, over its own colours: a pressed button darker, a
// disabled one greyed, a panel fading in. Identity by default.
struct UiTint {
  float alpha = 1;
  float brightness = 1;  // rgb multiplied (and clamped), so above 1 lightens
  float saturation = 1;  // 0 grey (by luminance), 1 the colour as it is

  bool identity() const { return alpha == 1 && brightness == 1 && saturation == 1; }
  Color apply(Color c) const;
  // This tint seen through an outer one (a button inside a fading panel).
  UiTint under(const UiTint& outer) const;
};

// A solid mesh: corners with their own colours, triangles by index, all through one texel
// (the atlas's white block). The box painter fills this.
struct UiSolidMesh {
  std::vector<Vec2> positions;
  std::vector<Color> colors;
  std::vector<uint32_t> indices;

  uint32_t add(Vec2 p, Color c) {
    positions.push_back(p);
    colors.push_back(c);
    return static_cast<uint32_t>(positions.size() - 1);
  }
  void triangle(uint32_t a, uint32_t b, uint32_t c) { indices.insert(indices.end(), {a, b, c}); }
  void clear() {
    positions.clear();
    colors.clear();
    indices.clear();
  }
};

// Appends clipped shapes to one canvas, merging runs of the same texture and material.
// Texture coordinates of atlas geometry are given in atlas pixels and turned into 0..1 by
// finish_atlas_uvs once the atlas has its final size for the frame.
class UiCanvasBuilder {
 public:
  explicit UiCanvasBuilder(UiCanvasDraw& out) : out_(out) {}

  void add_quad(const Rect2D& rect, const Rect2D& uv, Color color, UiTextureId texture,
                const std::string& material, const Rect2D& clip);
  // A convex polygon (at most 8 corners) with per-corner texture coordinates.
  void add_polygon(const Vec2* positions, const Vec2* uvs, int count, Color color,
                   UiTextureId texture, const std::string& material, const Rect2D& clip);
  // A solid mesh in atlas texture `uv` (a white texel); triangles that cross `clip` are cut.
  void add_solid_mesh(const UiSolidMesh& mesh, Vec2 uv, const std::string& material,
                      const Rect2D& clip);

  // Applied to every colour added from now on.
  void set_tint(const UiTint& tint) { tint_ = tint; }
  const UiTint& tint() const { return tint_; }

 private:
  UiDrawCommand& command_for(UiTextureId texture, const std::string& material);
  void add_clipped(const Vec2* positions, const Vec2* uvs, const Color* colors, int count,
                   UiTextureId texture, const std::string& material, const Rect2D& clip);
  UiCanvasDraw& out_;
  UiTint tint_;
};

void finish_atlas_uvs(UiCanvasDraw& canvas, float atlas_width, float atlas_height);

}  // namespace engine
