#pragma once
// Solid boxes with depth, drawn as geometry (no image files): rounded corners, a shading from a
// lighter top to a darker bottom, a soft drop shadow and an outline, with a one-pixel soft edge
// so that corners stay smooth without multisampling. Panels, buttons, badges and the focus ring
// are drawn this way; every part is vertex colours through the atlas's white texel, so a canvas
// of boxes stays one draw call.

#include <string>

#include "engine/core/math.h"
#include "engine/ui/rect2d.h"
#include "engine/ui/ui_draw_list.h"

namespace engine {

// All sizes in screen pixels.
struct UiBoxShape {
  float radius = 0;          // corner radius; clamped to half the shorter side
  float gradient = 0;        // top lighter and bottom darker by half of this each (0 flat)
  float shadow = 0;          // width of the shadow's soft edge; 0: no shadow
  Vec2 shadow_offset{0, 0};  // where the shadow falls, from the box
  Color shadow_color{0, 0, 0, 0.45f};
  float outline = 0;  // width of a line just inside the edge; 0: none
  Color outline_color{1, 1, 1, 0.25f};

  // Whether any of it differs from a plain rectangle.
  bool shaped() const { return radius > 0 || gradient != 0 || shadow > 0 || outline > 0; }
};

// Fills `mesh` with the box's shapes (shadow first, then the body, then the outline), replacing
// what it held. `color` is the body's; an invisible body (alpha 0) leaves the outline alone.
void build_box_mesh(const Rect2D& rect, Color color, const UiBoxShape& shape, UiSolidMesh& mesh);

// Builds the box and adds it to a canvas through the atlas's white texel `white_uv`.
void paint_box(UiCanvasBuilder& builder, const Rect2D& rect, Color color, const UiBoxShape& shape,
               Vec2 white_uv, const std::string& material, const Rect2D& clip);

}  // namespace engine
