/*
 * Scrolls a content rectangle behind a view by changing its anchored_position. Dragging places the
 * content from the point where the press began, while update measures its speed; after release
 * update lets it coast, springs it back or holds it at the edge, depending on the movement type.
 * calculate_offset is the shared test for how far the content is out of bounds. Scrollbars work
 * both ways: their changes come in through set_normalized_position, and update writes the current
 * position back to them without notifying.
 */
#include "engine/ui/ui_scroll_view.h"

#include <cmath>

#include "engine/core/engine.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_scrollbar.h"

namespace engine {

namespace {

float& axis_of(Vec2& v, int axis) {
  return axis == 0 ? v.x : v.y;
}
float axis_of(const Vec2& v, int axis) {
  return axis == 0 ? v.x : v.y;
}

// How far an overscroll shows: less and less of the pull the further it goes.
float rubber_delta(float over_stretching, float view_size) {
  if (view_size <= 0) return 0;
  // The result nears the view size but never reaches it. Pulling 100 past the edge of a 400 view
  // shows about 48, and the sign of the pull is kept.
  return (1 - 1 / (std::abs(over_stretching) * 0.55f / view_size + 1)) * view_size *
         mathf::sign(over_stretching);
}

// A critically damped spring toward `target`.
float smooth_damp(float current, float target, float& velocity, float smooth_time, float dt) {
  // The lower limit keeps the division below from blowing up when the time is zero.
  smooth_time = std::max(0.0001f, smooth_time);
  const float omega = 2.0f / smooth_time;
  const float x = omega * dt;
  const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  const float change = current - target;
  const float temp = (velocity + omega * change) * dt;
  velocity = (velocity - omega * temp) * decay;
  float out = target + (change + temp) * decay;
  // True when the step went past the target: from 0 toward 10, an 11 is cut back to 10. Clearing
  // the velocity stops the spring from swinging about the target.
  if ((target - current > 0) == (out > target)) {
    out = target;
    velocity = 0;
  }
  return out;
}

}  // namespace

void UiScrollView::bind(TypeBuilder<UiScrollView>& type) {
  type.field("content", &UiScrollView::content, "the rectangle that moves")
      .field("viewport", &UiScrollView::viewport, "the visible window; none: this object")
      .field("horizontal", &UiScrollView::horizontal, "scrolls along x")
      .field("vertical", &UiScrollView::vertical, "scrolls along y")
      .field("movement_type", &UiScrollView::movement_type, "Unrestricted, Elastic or Clamped")
      .field("elasticity", &UiScrollView::elasticity, "seconds an overscroll takes to settle")
      .field("inertia", &UiScrollView::inertia, "keeps moving after release")
      .field("deceleration_rate", &UiScrollView::deceleration_rate,
             "part of the speed kept after one second")
      .field("horizontal_scrollbar", &UiScrollView::horizontal_scrollbar)
      .field("vertical_scrollbar", &UiScrollView::vertical_scrollbar);
}

void UiScrollView::on_enable() {
  if (UiScrollbar* bar = horizontal_scrollbar.get())
    horizontal_sub_ =
        bar->value_changed.subscribe(*this, [this](float v) { set_normalized_position(0, v); });
  if (UiScrollbar* bar = vertical_scrollbar.get())
    vertical_sub_ =
        bar->value_changed.subscribe(*this, [this](float v) { set_normalized_position(1, v); });
}

void UiScrollView::on_disable() {
  if (UiScrollbar* bar = horizontal_scrollbar.get())
    bar->value_changed.unsubscribe(horizontal_sub_);
  if (UiScrollbar* bar = vertical_scrollbar.get()) bar->value_changed.unsubscribe(vertical_sub_);
  // Dropping the drag and the speed keeps the content from moving on by itself when the view is
  // enabled again.
  dragging_ = false;
  velocity_ = {};
}

UiRect* UiScrollView::view_rect() const {
  if (UiRect* v = viewport.get()) return v;
  return get_component<UiRect>();
}

bool UiScrollView::ready() const {
  const UiRect* c = content.get();
  const UiRect* v = view_rect();
  return c && v && c->laid_out() && v->laid_out();
}

// Returns the shift that would bring the content back in bounds after a move by delta, or zero
// when it is in bounds. With content 0 to 300, view 0 to 100 and delta 20, the left edge lands at
// 20 and the offset is -20.
Vec2 UiScrollView::calculate_offset(Vec2 delta) const {
  Vec2 offset;
  if (movement_type == ScrollMovement::kUnrestricted || !ready()) return offset;
  const Rect2D c = content->canvas_rect();
  const Rect2D v = view_rect()->canvas_rect();
  for (int axis = 0; axis < 2; ++axis) {
    if (!axis_enabled(axis)) continue;
    float cmin = axis_of(c.min, axis) + axis_of(delta, axis);
    float cmax = axis_of(c.max, axis) + axis_of(delta, axis);
    const float vmin = axis_of(v.min, axis), vmax = axis_of(v.max, axis);
    // Content shorter than the view rests at the left, or at the top.
    if (cmax - cmin < vmax - vmin) {
      if (axis == 0) {
        cmax = cmin + (vmax - vmin);
      } else {
        cmin = cmax - (vmax - vmin);
      }
    }
    if (cmin > vmin) {
      axis_of(offset, axis) = vmin - cmin;
    } else if (cmax < vmax) {
      axis_of(offset, axis) = vmax - cmax;
    }
  }
  return offset;
}

void UiScrollView::set_content_position(Vec2 position) {
  UiRect* c = content.get();
  if (!c) return;
  // An axis that does not scroll keeps its present value, whatever the caller passes.
  if (!horizontal) position.x = c->anchored_position.x;
  if (!vertical) position.y = c->anchored_position.y;
  c->anchored_position = position;
}

void UiScrollView::on_begin_drag(const PointerEventData& e) {
  velocity_ = {};
  // From the press, not from where the drag threshold was crossed: the content stays under
  // the finger.
  if (!ready() || !view_rect()->screen_to_local(e.press_position, e.press_camera, pointer_start_))
    return;
  content_start_ = content->anchored_position;
  dragging_ = true;
}

void UiScrollView::on_drag(const PointerEventData& e) {
  Vec2 local;
  if (!dragging_ || !ready() || !view_rect()->screen_to_local(e.position, e.press_camera, local))
    return;
  // Computed from the start of the drag, not added up frame by frame, so errors do not build up
  // and the content meets the finger again after an overscroll.
  Vec2 position = content_start_ + (local - pointer_start_);
  const Vec2 current = content->anchored_position;
  if (!horizontal) position.x = current.x;
  if (!vertical) position.y = current.y;
  // The rectangles already reflect the current position, so only the difference from it is passed
  // on.
  const Vec2 offset = calculate_offset(position - current);
  position += offset;
  if (movement_type == ScrollMovement::kElastic) {
    const Vec2 view_size = view_rect()->canvas_rect().size();
    for (int axis = 0; axis < 2; ++axis) {
      if (axis_of(offset, axis) != 0)
        axis_of(position, axis) -= rubber_delta(axis_of(offset, axis), axis_of(view_size, axis));
    }
  }
  set_content_position(position);
}

void UiScrollView::on_end_drag(const PointerEventData&) {
  dragging_ = false;
}

void UiScrollView::update() {
  UiRect* c = content.get();
  if (!c || !ready()) return;
  // Unscaled time keeps menus scrolling while the game's time is slowed or stopped. Zero is turned
  // away below because the speed is a division by dt.
  const auto dt = static_cast<float>(engine().time().unscaled_delta_time());
  if (dt <= 0) return;
  const Vec2 offset = calculate_offset({});
  if (!dragging_ && (offset != Vec2{} || velocity_ != Vec2{})) {
    Vec2 position = c->anchored_position;
    for (int axis = 0; axis < 2; ++axis) {
      float& v = axis_of(velocity_, axis);
      // The spring takes over from coasting as soon as an elastic axis is out of bounds, with or
      // without inertia. It starts from the coasting speed, so the change is smooth.
      if (movement_type == ScrollMovement::kElastic && axis_of(offset, axis) != 0) {
        float& p = axis_of(position, axis);
        p = smooth_damp(p, p + axis_of(offset, axis), v, elasticity, dt);
        if (std::abs(v) < 1) v = 0;
      } else if (inertia) {
        // The power makes the slowdown independent of frame rate: at a rate of 0.25, half a second
        // keeps half of the speed. Below one unit a second the axis stops, so it does not creep
        // on.
        v *= std::pow(deceleration_rate, dt);
        if (std::abs(v) < 1) v = 0;
        axis_of(position, axis) += v * dt;
      } else {
        v = 0;
      }
    }
    if (movement_type == ScrollMovement::kClamped) {
      position += calculate_offset(position - c->anchored_position);
    }
    set_content_position(position);
  }
  if (dragging_ && inertia && has_previous_) {
    const Vec2 new_velocity = (c->anchored_position - previous_position_) / dt;
    // Blending evens out jerky finger movement. A 0.02 second frame takes a fifth of the new
    // speed, and frames of 0.1 seconds or more take all of it.
    const float t = std::min(1.0f, dt * 10);
    velocity_ = velocity_ + (new_velocity - velocity_) * t;
  }
  // Stored on idle frames too, so the first frame of a drag is compared with the frame just before
  // it.
  previous_position_ = c->anchored_position;
  has_previous_ = true;
  sync_scrollbars();
}

Vec2 UiScrollView::normalized_position() const {
  Vec2 out;
  if (!ready()) return out;
  const Rect2D c = content->canvas_rect();
  const Rect2D v = view_rect()->canvas_rect();
  for (int axis = 0; axis < 2; ++axis) {
    const float hidden = axis_of(c.size(), axis) - axis_of(v.size(), axis);
    if (hidden <= 0) {
      // Content that fits reports left and top, matching where calculate_offset rests it.
      axis_of(out, axis) = axis == 0 ? 0.0f : 1.0f;
      continue;
    }
    // 0 is left or bottom, 1 is right or top. Content 300 long in a view of 100 hides 200; with
    // its minimum 50 before the view's, the value is 0.25.
    axis_of(out, axis) = (axis_of(v.min, axis) - axis_of(c.min, axis)) / hidden;
  }
  return out;
}

void UiScrollView::set_normalized_position(int axis, float value) {
  if (!ready() || !axis_enabled(axis)) return;
  const Rect2D c = content->canvas_rect();
  const Rect2D v = view_rect()->canvas_rect();
  const float hidden = axis_of(c.size(), axis) - axis_of(v.size(), axis);
  if (hidden <= 0) return;
  // The reverse of normalized_position: 0.25 with 200 hidden puts the content's minimum 50 before
  // the view's. The position is shifted by the difference, so anchors and pivot need no separate
  // handling.
  const float target_min = axis_of(v.min, axis) - mathf::clamp01(value) * hidden;
  axis_of(content->anchored_position, axis) += target_min - axis_of(c.min, axis);
  axis_of(velocity_, axis) = 0;
}

// Needs content and view to be present, which update has checked through ready().
void UiScrollView::sync_scrollbars() {
  const Rect2D c = content->canvas_rect();
  const Rect2D v = view_rect()->canvas_rect();
  const Vec2 n = normalized_position();
  UiScrollbar* bars[2] = {horizontal_scrollbar.get(), vertical_scrollbar.get()};
  for (int axis = 0; axis < 2; ++axis) {
    UiScrollbar* bar = bars[axis];
    if (!bar) continue;
    const float content_size = axis_of(c.size(), axis);
    // The handle covers the visible share of the content: a view of 100 over 300 gives a third.
    bar->set_size(content_size > 0 ? axis_of(v.size(), axis) / content_size : 1.0f);
    // A notifying call would come back through set_normalized_position, which clears the velocity
    // and would end the coasting.
    bar->set_value_without_notify(axis_of(n, axis));
  }
}

}  // namespace engine
