#pragma once
// A sprite (a texture file, or a rectangle of one, given in 0..1 texture coordinates with v = 0
// at the top) or a plain coloured rectangle when no texture is named, optionally only partly
// filled: horizontally, vertically or radially (cool-down overlays, health bars).
//
// fill_origin: horizontal 0 left, 1 right; vertical 0 bottom, 1 top; radial 0 bottom, 1 right,
// 2 top, 3 left.

#include <string>
#include <string_view>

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

 private:
  void paint_radial(UiPaintContext& ctx, const Rect2D& r, const Rect2D& uv, UiTextureId tex);
};

}  // namespace engine
