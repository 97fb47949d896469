#pragma once
// The base of every widget that draws in a canvas (images, raw images, texts). Its rectangle is
// the UiRect on the same object. `raycast_target` decides whether it takes touches: a graphic
// that does not lets the pointer through to what lies beneath. A drop shadow (a shadow colour
// with alpha) lifts it off a busy picture: texts and icons draw their glyphs once more beneath,
// shaped images a soft box (UiImage::shadow).

#include <string>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/type_registry.h"
#include "engine/ui/rect2d.h"

namespace engine {

class UiRect;
struct UiPaintContext;

class UiGraphic : public Component {
 public:
  static constexpr std::string_view kTypeName = "UiGraphic";
  static void bind(TypeBuilder<UiGraphic>& type);

  UiRect* rect() const;
  // Adds the graphic's shapes for a rectangle in screen pixels.
  virtual void paint(UiPaintContext& /*ctx*/, const Rect2D& /*screen_rect*/) {}

  // The shadow for a graphic drawn in `own` colour: faded with it.
  Color shadow_for(Color own) const {
    return {shadow_color.r, shadow_color.g, shadow_color.b, shadow_color.a * own.a};
  }

  Color color = Color::white();
  Color shadow_color = Color::clear();  // alpha 0: no shadow
  Vec2 shadow_offset{0, -3};            // canvas units
  bool raycast_target = true;
  std::string material;  // empty: the default UI material
};

}  // namespace engine
