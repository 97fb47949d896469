#pragma once
// A text label: UTF-8 text in a font chain (see FontLibrary), size in canvas units, colour,
// alignment within its rectangle, word wrapping and best fit (the largest size between
// min_size and max_size that fits the rectangle), and a drop shadow (UiGraphic).

#include <string>
#include <string_view>

#include "engine/ui/text_layout.h"
#include "engine/ui/ui_graphic.h"

namespace engine {

class UiText : public UiGraphic {
 public:
  using RegisteredBase = UiGraphic;
  static constexpr std::string_view kTypeName = "UiText";
  static void bind(TypeBuilder<UiText>& type);

  void paint(UiPaintContext& ctx, const Rect2D& screen_rect) override;

  const std::string& get_text() const { return text; }
  void set_text(std::string value) { text = std::move(value); }
  // The pixel size the latest paint used (after best fit), 0 before the first paint.
  int painted_pixel_size() const { return painted_pixel_size_; }

  std::string text;
  std::string font;  // a font chain name; empty: the first chain
  int font_size = 14;
  TextAnchor alignment = TextAnchor::kUpperLeft;
  bool wrap = true;
  bool best_fit = false;
  int min_size = 10;
  int max_size = 40;
  float line_spacing = 1.0f;

 private:
  int painted_pixel_size_ = 0;
};

}  // namespace engine
