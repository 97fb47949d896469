/*
 * Turns touches along a track into a position from 0 to 1 and shows it by moving a handle's
 * anchors. Presses and drags share one path: the touched point becomes a distance along the track,
 * then a position for set_value, which moves the handle and calls the handlers. The anchors are
 * rewritten from value, size and direction on every update, so other changes to them along that
 * axis do not last.
 */
#include "engine/ui/ui_scrollbar.h"

#include "engine/ui/ui_rect.h"

namespace engine {

void UiScrollbar::bind(TypeBuilder<UiScrollbar>& type) {
  type.field("value", &UiScrollbar::value, "0..1 scroll position")
      .field("size", &UiScrollbar::size, "0..1 handle length as a part of the track")
      .field("interactable", &UiScrollbar::interactable, "false ignores touches")
      .field("direction", &UiScrollbar::direction,
             "LeftToRight, RightToLeft, BottomToTop, TopToBottom")
      .field("handle_rect", &UiScrollbar::handle_rect, "the handle, a child of the track")
      .field("on_value_changed", &UiScrollbar::on_value_changed, "handlers called on each change")
      .operation("set_value", &UiScrollbar::set_value);
}

void UiScrollbar::awake() {
  value = mathf::clamp01(value);
  size = mathf::clamp01(size);
  update_visuals();
}

void UiScrollbar::set_value_without_notify(float v) {
  value = mathf::clamp01(v);
  update_visuals();
}

void UiScrollbar::set_value(float v) {
  const float before = value;
  set_value_without_notify(v);
  // Compared after clamping, so pushing further against an end already reached calls no handler.
  if (value == before) return;
  invoke_ui_calls(on_value_changed, *this, "on_value_changed", value);
  value_changed.invoke(value);
}

void UiScrollbar::set_size(float s) {
  size = mathf::clamp01(s);
  update_visuals();
}

UiRect* UiScrollbar::track() const {
  UiRect* handle = handle_rect.get();
  if (handle && handle->object().parent()) {
    if (auto* r = handle->object().parent()->get_component<UiRect>()) return r;
  }
  return get_component<UiRect>();
}

void UiScrollbar::set_from_pointer(const PointerEventData& e) {
  if (!interactable) return;
  UiRect* t = track();
  Vec2 local;
  if (!t || !t->screen_to_local(e.position, e.press_camera, local)) return;
  const Rect2D r = t->rect();
  const float extent = track_extent(r, direction);
  // The handle's start can only travel over the part of the track the handle does not cover. With
  // extent 200 and size 0.2 that is 160, and a touch at 100 gives (100 - 20) / 160 = 0.5.
  const float travel = extent * (1 - size);
  if (travel <= 0) return;
  // The handle's middle follows the pointer.
  const float along = distance_along(r, local, direction) - extent * size * 0.5f;
  float n = mathf::clamp01(along / travel);
  if (direction_reversed(direction)) n = 1 - n;
  set_value(n);
}

void UiScrollbar::on_pointer_down(const PointerEventData& e) {
  set_from_pointer(e);
}

void UiScrollbar::on_drag(const PointerEventData& e) {
  set_from_pointer(e);
}

void UiScrollbar::update_visuals() {
  UiRect* handle = handle_rect.get();
  if (!handle) return;
  const int axis = direction_axis(direction);
  // With value 0.25 and size 0.2 the handle spans 0.2 to 0.4 of the track, or 0.6 to 0.8 when
  // reversed.
  float start = value * (1 - size);
  if (direction_reversed(direction)) start = 1 - size - start;
  (axis == 0 ? handle->anchor_min.x : handle->anchor_min.y) = start;
  (axis == 0 ? handle->anchor_max.x : handle->anchor_max.y) = start + size;
}

}  // namespace engine
