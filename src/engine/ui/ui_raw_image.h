#pragma once
// Any texture: a file by path, or pixels handed over at run time (a picture downloaded from a
// server). uv_min / uv_max pick the part shown, as on UiImage.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/ui_graphic.h"
#include "engine/ui/ui_texture_table.h"

namespace engine {

class UiRawImage : public UiGraphic {
 public:
  using RegisteredBase = UiGraphic;
  static constexpr std::string_view kTypeName = "UiRawImage";
  static void bind(TypeBuilder<UiRawImage>& type);

  void paint(UiPaintContext& ctx, const Rect2D& screen_rect) override;

  // Shows these pixels (RGBA, rows top to bottom) instead of the texture file. False, and
  // nothing changes, when the size does not match the data.
  bool set_pixels(int width, int height, std::vector<uint8_t> rgba);
  void clear_pixels() { pixels_.reset(); }
  std::shared_ptr<const UiPixelImage> pixels() const { return pixels_; }

  std::string texture;
  Vec2 uv_min{0, 0};
  Vec2 uv_max{1, 1};

 private:
  std::shared_ptr<UiPixelImage> pixels_;
};

}  // namespace engine
