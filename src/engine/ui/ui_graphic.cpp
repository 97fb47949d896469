/*
 * Registers the fields shared by drawing widgets and finds the rectangle that belongs to a
 * graphic.
 */
#include "engine/ui/ui_graphic.h"

#include "engine/ui/ui_rect.h"

namespace engine {

void UiGraphic::bind(TypeBuilder<UiGraphic>& type) {
  type.field("color", &UiGraphic::color, "tint, multiplied with the texture")
      .field("raycast_target", &UiGraphic::raycast_target,
             "takes touches; false lets them through to what lies beneath")
      .field("material", &UiGraphic::material, "the renderer's material name; empty: default")
      .field("shadow_color", &UiGraphic::shadow_color, "a drop shadow; alpha 0 none")
      .field("shadow_offset", &UiGraphic::shadow_offset, "where the shadow falls, canvas units");
}

// Looked up again on each call; no pointer is kept here that could outlive a removed rectangle.
UiRect* UiGraphic::rect() const {
  return get_component<UiRect>();
}

}  // namespace engine
