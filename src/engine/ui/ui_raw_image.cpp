/*
 * Draws one textured quad, taking its picture from pixels set at run time or else from a file
 * path. set_pixels checks and stores the data; paint later picks the source and asks the texture
 * table for its id.
 */
#include "engine/ui/ui_raw_image.h"

#include "engine/core/engine.h"
#include "engine/ui/ui_paint_context.h"

namespace engine {

void UiRawImage::bind(TypeBuilder<UiRawImage>& type) {
  type.field("texture", &UiRawImage::texture, "image file path, until pixels are set")
      .field("uv_min", &UiRawImage::uv_min, "top-left texture point shown, 0..1")
      .field("uv_max", &UiRawImage::uv_max, "bottom-right texture point shown, 0..1");
}

bool UiRawImage::set_pixels(int width, int height, std::vector<uint8_t> rgba) {
  // Four bytes a pixel, so 64x64 needs exactly 16384. Widening before the multiplication keeps
  // large sizes from overflowing int.
  if (width <= 0 || height <= 0 ||
      rgba.size() != static_cast<size_t>(width) * static_cast<size_t>(height) * 4) {
    engine().log().error("UiRawImage on '" + object().path() + "': " + std::to_string(width) + "x" +
                         std::to_string(height) + " pixels need " +
                         std::to_string(static_cast<long>(width) * height * 4) + " bytes, got " +
                         std::to_string(rgba.size()));
    return false;
  }
  const uint64_t version = pixels_ ? pixels_->version + 1 : 1;
  // A fresh image is built rather than the old one changed, so holders of an earlier pixels()
  // pointer keep consistent data.
  auto image = std::make_shared<UiPixelImage>();
  image->width = width;
  image->height = height;
  image->rgba = std::move(rgba);
  image->version = version;
  pixels_ = std::move(image);
  return true;
}

void UiRawImage::paint(UiPaintContext& ctx, const Rect2D& screen_rect) {
  UiTextureId tex;
  if (pixels_) {
    tex = ctx.textures.for_pixels(pixels_);
  } else if (!texture.empty()) {
    tex = ctx.textures.for_path(texture);
  } else {
    return;  // nothing to show yet (a download still under way)
  }
  ctx.builder.add_quad(screen_rect, {uv_min, uv_max}, color, tex, material, ctx.clip);
}

}  // namespace engine
