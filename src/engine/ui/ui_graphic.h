#pragma once
// The base of every widget that draws in a canvas (images, raw images, texts). Its rectangle is
// the UiRect on the same object. `raycast_target` decides whether it takes touches: a graphic
// that does not lets the pointer through to what lies beneath.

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

  Color color = Color::white();
  bool raycast_target = true;
  std::string material;  // empty: the default UI material
};

}  // namespace engine
