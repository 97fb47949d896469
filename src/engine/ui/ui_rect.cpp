/*
 * Works out where a UI object sits within its parent and converts between screen pixels and the
 * object's own canvas units. The layout pass hands its result to apply_layout, which stores it;
 * the getters first ask the UI system to refresh stale places, then answer from the stored values.
 * Moves of anchored_position since that layout are added on reading.
 */
#include "engine/ui/ui_rect.h"

#include "engine/core/engine.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_system.h"

namespace engine {

void UiRect::bind(TypeBuilder<UiRect>& type) {
  type.field("anchor_min", &UiRect::anchor_min, "lower-left anchor, fractions of the parent")
      .field("anchor_max", &UiRect::anchor_max, "upper-right anchor, fractions of the parent")
      .field("pivot", &UiRect::pivot, "the point placed at anchored_position, fractions of size")
      .field("size_delta", &UiRect::size_delta, "size beyond the anchors' span, canvas units")
      .field("anchored_position", &UiRect::anchored_position,
             "pivot offset from the anchors' point, canvas units");
}

Rect2D UiRect::place_in(const Rect2D& parent) const {
  const Vec2 psize = parent.size();
  const Vec2 a0{parent.min.x + psize.x * anchor_min.x, parent.min.y + psize.y * anchor_min.y};
  const Vec2 a1{parent.min.x + psize.x * anchor_max.x, parent.min.y + psize.y * anchor_max.y};
  const Vec2 size = (a1 - a0) + size_delta;
  // The pivot also picks the point within the anchors' span to measure from. In a 400x200 parent
  // at the origin, anchors 0 to 1, size_delta -20 and pivot 0.5 give size 380x180, reference
  // (200,100) and a minimum of (10,10).
  const Vec2 reference{a0.x + (a1.x - a0.x) * pivot.x, a0.y + (a1.y - a0.y) * pivot.y};
  const Vec2 pivot_pos = reference + anchored_position;
  const Vec2 min{pivot_pos.x - size.x * pivot.x, pivot_pos.y - size.y * pivot.y};
  return Rect2D::from_size(min, size);
}

void UiRect::bring_up_to_date() const {
  if (const UiSystem* ui = engine().system<UiSystem>()) ui->ensure_places();
}

bool UiRect::laid_out() const {
  bring_up_to_date();
  return laid_out_;
}

float UiRect::canvas_scale() const {
  bring_up_to_date();
  return scale_;
}

Rect2D UiRect::screen_rect() const {
  // canvas_rect comes first because it refreshes the layout, and with it scale_.
  const Rect2D r = canvas_rect();
  return r.scaled(scale_);
}

Rect2D UiRect::canvas_rect() const {
  bring_up_to_date();
  // If the layout was made at x 10 and the object is now at x 25, the stored rectangle is shifted
  // by 15.
  const Vec2 moved = anchored_position - laid_anchored_position_;
  return {laid_rect_.min + moved, laid_rect_.max + moved};
}

Rect2D UiRect::rect() const {
  bring_up_to_date();
  const Vec2 size = laid_rect_.size();
  const Vec2 min{-size.x * pivot.x, -size.y * pivot.y};
  return Rect2D::from_size(min, size);
}

Canvas* UiRect::canvas() const {
  bring_up_to_date();
  SceneObject* o = canvas_object_.get();
  return o ? o->get_component<Canvas>() : nullptr;
}

bool UiRect::screen_to_local(Vec2 screen_pos, const ObjectRef& /*camera*/, Vec2& local) const {
  // Both canvas kinds fill the screen plane, so the camera does not change the mapping.
  bring_up_to_date();
  if (!laid_out_ || scale_ <= 0) return false;
  const Rect2D r = canvas_rect();
  const Vec2 pivot_point{r.min.x + r.width() * pivot.x, r.min.y + r.height() * pivot.y};
  // At scale 2, screen x 300 is canvas x 150; with the pivot at 100 the local x is 50.
  // local_to_screen is the inverse.
  local = screen_pos / scale_ - pivot_point;
  return true;
}

Vec2 UiRect::local_to_screen(Vec2 local) const {
  const Rect2D r = canvas_rect();
  const Vec2 pivot_point{r.min.x + r.width() * pivot.x, r.min.y + r.height() * pivot.y};
  return (pivot_point + local) * scale_;
}

void UiRect::set_size(Vec2 size) {
  bring_up_to_date();
  // Anchors 0.25 to 0.75 in a parent 400 wide span 200, so a width of 260 needs a size_delta of
  // 60.
  const Vec2 span{(anchor_max.x - anchor_min.x) * parent_size_.x,
                  (anchor_max.y - anchor_min.y) * parent_size_.y};
  size_delta = size - span;
}

void UiRect::apply_layout(const Rect2D& rect_in_canvas, Vec2 parent_size, float scale,
                          Canvas* canvas) {
  laid_rect_ = rect_in_canvas;
  // Kept so that canvas_rect can tell how far the object has moved since.
  laid_anchored_position_ = anchored_position;
  parent_size_ = parent_size;
  scale_ = scale;
  canvas_object_ = canvas ? ObjectRef(&canvas->object()) : ObjectRef{};
  laid_out_ = true;
}

}  // namespace engine
