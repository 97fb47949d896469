#pragma once
// A sprite (a texture file, or a rectangle of one, given in 0..1 texture coordinates with v = 0
// at the top) or a plain coloured rectangle when no texture is named, optionally only partly
// filled: horizontally, vertically or radially (cool-down overlays, health bars).
//
// fill_origin: horizontal 0 left, 1 right; vertical 0 bottom, 1 top; radial 0 bottom, 1 right,
// 2 top, 3 left.
//
// A plain rectangle can have depth: rounded corners, a top-to-bottom shading, a drop shadow and
// an outline (ui_box_painter.h), sizes in canvas units. A horizontal or vertical fill cuts the
// shaped box at the fill's edge (a rounded health bar stays rounded at its start).

#include <string>
#include <string_view>

#include "engine/ui/ui_box_painter.h"
#include "engine/ui/ui_draw_list.h"
#include "engine/ui/ui_graphic.h"

namespace engine {

enum class ImageFillMethod { kNone, kHorizontal, kVertical, kRadial360 };

class UiImage : public UiGraphic {
 public:
  using RegisteredBase = UiGraphic;
  static constexpr std::string_view kTypeName = "UiImage";
  static void bind(TypeBuilder<UiImage>& type);

  void paint(UiPaintContext& ctx, const Rect2D& screen_rect) override;
  void set_fill_amount(float amount) { fill_amount = mathf::clamp01(amount); }

  std::string texture;  // content path; empty draws a solid rectangle
  Vec2 uv_min{0, 0};    // texture point at the top-left corner
  Vec2 uv_max{1, 1};    // texture point at the bottom-right corner
  ImageFillMethod fill_method = ImageFillMethod::kNone;
  float fill_amount = 1.0f;
  int fill_origin = 0;
  bool fill_clockwise = true;

  float corner_radius = 0;
  float gradient = 0;  // 0 flat; 0.3: top 15 % lighter, bottom 15 % darker
  float shadow = 0;    // soft edge of the drop shadow (in shadow_color); 0: none
  float outline = 0;   // line just inside the edge; 0: none
  Color outline_color{1, 1, 1, 0.25f};

  // The shape in pixels at `scale` pixels per canvas unit.
  UiBoxShape box_shape(float scale) const;

 private:
  void paint_radial(UiPaintContext& ctx, const Rect2D& r, const Rect2D& uv, UiTextureId tex);
};

}  // namespace engine
