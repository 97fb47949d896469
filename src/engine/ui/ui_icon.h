#pragma once
// An icon by name ("coin", "lock", "pause", ...) from the icon table of config/fonts.json, drawn
// as one glyph of the icon font through the same text path as labels, so icons scale with the
// canvas and take the graphic's colour. An unknown name draws nothing and is logged once with the
// object it sits on.

#include <string>
#include <string_view>

#include "engine/ui/text_layout.h"
#include "engine/ui/ui_graphic.h"

namespace engine {

class UiIcon : public UiGraphic {
 public:
  using RegisteredBase = UiGraphic;
  static constexpr std::string_view kTypeName = "UiIcon";
  static void bind(TypeBuilder<UiIcon>& type);

  void paint(UiPaintContext& ctx, const Rect2D& screen_rect) override;

  std::string icon;
  std::string font;  // a font chain holding the icon font; empty: the first chain
  int size = 32;     // canvas units; the glyph's em square
  TextAnchor alignment = TextAnchor::kMiddleCenter;
};

}  // namespace engine
