/*
 * Maps touches along a track to a number between two bounds and shows that number through the
 * anchors of a fill and a handle. A touch becomes a fraction of the track, the fraction becomes a
 * value, and constrain has the last word before the value is stored. Handlers run only through
 * set_value; the variant without notify stores and redraws. Anchors are recomputed on every
 * update, so a value written directly to the field still shows.
 */
#include "engine/ui/ui_slider.h"

#include <cmath>

#include "engine/ui/ui_rect.h"

namespace engine {

void UiSlider::bind(TypeBuilder<UiSlider>& type) {
  type.field("value", &UiSlider::value)
      .field("min_value", &UiSlider::min_value)
      .field("max_value", &UiSlider::max_value)
      .field("whole_numbers", &UiSlider::whole_numbers, "round the value to whole numbers")
      .field("interactable", &UiSlider::interactable, "false ignores touches")
      .field("direction", &UiSlider::direction,
             "LeftToRight, RightToLeft, BottomToTop, TopToBottom")
      .field("fill_rect", &UiSlider::fill_rect, "stretched from the start to the value")
      .field("handle_rect", &UiSlider::handle_rect, "placed at the value")
      .field("on_value_changed", &UiSlider::on_value_changed, "handlers called on each change")
      .operation("set_value", &UiSlider::set_value);
}

void UiSlider::awake() {
  value = constrain(value);
  update_visuals();
}

float UiSlider::constrain(float v) const {
  // The bounds may be given in reverse: with min_value 10 and max_value 0 the value is still held
  // in 0..10, while lerp keeps 10 at the start of the track.
  const float lo = std::min(min_value, max_value), hi = std::max(min_value, max_value);
  v = mathf::clamp(v, lo, hi);
  if (whole_numbers) v = std::round(v);
  return v;
}

void UiSlider::set_value_without_notify(float v) {
  value = constrain(v);
  update_visuals();
}

void UiSlider::set_value(float v) {
  const float before = value;
  set_value_without_notify(v);
  // Compared after constrain: with whole_numbers, dragging from 3 to 3.2 rounds back to 3 and
  // calls nothing.
  if (value == before) return;
  invoke_ui_calls(on_value_changed, *this, "on_value_changed", value);
  value_changed.invoke(value);
}

float UiSlider::normalized_value() const {
  return mathf::inverse_lerp(min_value, max_value, value);
}

void UiSlider::set_normalized_value(float n) {
  set_value(mathf::lerp(min_value, max_value, n));
}

UiRect* UiSlider::track() const {
  // The handle's parent wins over the fill's; a part without a parent, or whose parent has no
  // rectangle, is passed over.
  for (UiRect* part : {handle_rect.get(), fill_rect.get()}) {
    if (part && part->object().parent()) {
      if (auto* r = part->object().parent()->get_component<UiRect>()) return r;
    }
  }
  return get_component<UiRect>();
}

void UiSlider::set_from_pointer(const PointerEventData& e) {
  if (!interactable) return;
  UiRect* t = track();
  Vec2 local;
  if (!t || !t->screen_to_local(e.position, e.press_camera, local)) return;
  const Rect2D r = t->rect();
  const float extent = track_extent(r, direction);
  // A track without length would divide by zero below.
  if (extent <= 0) return;
  float n = distance_along(r, local, direction) / extent;
  if (direction_reversed(direction)) n = 1 - n;
  set_normalized_value(mathf::clamp01(n));
}

void UiSlider::on_pointer_down(const PointerEventData& e) {
  set_from_pointer(e);
}

void UiSlider::on_drag(const PointerEventData& e) {
  set_from_pointer(e);
}

void UiSlider::update_visuals() {
  const int axis = direction_axis(direction);
  const bool rev = direction_reversed(direction);
  const float n = normalized_value();
  auto set_axis = [axis](Vec2& v, float x) { (axis == 0 ? v.x : v.y) = x; };
  if (UiRect* fill = fill_rect.get()) {
    // At n = 0.3 the fill covers 0 to 0.3, or 0.7 to 1 when reversed, so it grows from the far
    // end.
    set_axis(fill->anchor_min, rev ? 1 - n : 0);
    set_axis(fill->anchor_max, rev ? 1 : n);
  }
  if (UiRect* handle = handle_rect.get()) {
    // Both anchors get the same number, so the handle is pinned to a point on this axis and is not
    // stretched.
    set_axis(handle->anchor_min, rev ? 1 - n : n);
    set_axis(handle->anchor_max, rev ? 1 - n : n);
  }
}

}  // namespace engine
