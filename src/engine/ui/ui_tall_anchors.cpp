/*
 * Swaps a rectangle's anchors between the authored pair and a tall pair as its canvas changes
 * shape. Enabling applies the choice at once; after that update() compares screen sizes and calls
 * Apply() again when the size has changed.
 */
#include "engine/ui/ui_tall_anchors.h"

#include "engine/core/scene_object.h"
#include "engine/ui/ui_fit_switch.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_system.h"

namespace engine {

void UiTallAnchors::bind(TypeBuilder<UiTallAnchors>& type) {
  type.field("tall_anchor_min", &UiTallAnchors::tall_anchor_min,
             "anchors on a canvas taller than wide")
      .field("tall_anchor_max", &UiTallAnchors::tall_anchor_max);
}

void UiTallAnchors::update() {
  const auto* ui = engine().system<UiSystem>();
  if (ui && ui->screen_size() == looked_on_screen_) return;
  Apply();
}

void UiTallAnchors::Apply() {
  auto* rect = object().get_component<UiRect>();
  if (!rect) return;
  // Taken once, before the first write below, so a later call cannot mistake the tall anchors for
  // the authored ones.
  if (!wide_) wide_ = Anchors{rect->anchor_min, rect->anchor_max};
  const Vec2 canvas = CanvasSizeAround(object());
  if (canvas.x <= 0 || canvas.y <= 0) return;  // not on a canvas yet
  // Stored only once the canvas has a size; a first look that came too early is repeated next
  // frame.
  looked_on_screen_ = engine().system<UiSystem>()->screen_size();
  const bool tall = canvas.y > canvas.x;
  // A square canvas counts as wide.
  if (tall == tall_) return;  // authored as wide
  tall_ = tall;
  rect->anchor_min = tall ? tall_anchor_min : wide_->min;
  rect->anchor_max = tall ? tall_anchor_max : wide_->max;
}

}  // namespace engine
