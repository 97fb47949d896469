#pragma once
// The rectangle of a UI object, placed relative to its parent's rectangle:
//   anchor_min / anchor_max: fractions of the parent's rectangle (0,0 bottom left, 1,1 top
//                            right) that the rectangle's corners hang from;
//   size_delta:         the size beyond the anchors' span (the whole size when they meet);
//   pivot:              the point of the rectangle (fractions of its size) that sits at
//   anchored_position:  this offset from the anchors' point (the anchors' span at the pivot).
// Units are canvas units; the canvas scales them into screen pixels. The scene object's own
// transform is not used for UI layout.

#include <string_view>

#include "engine/core/component.h"
#include "engine/core/type_registry.h"
#include "engine/ui/rect2d.h"

namespace engine {

class Canvas;

class UiRect : public Component {
 public:
  static constexpr std::string_view kTypeName = "UiRect";
  static void bind(TypeBuilder<UiRect>& type);

  // The rectangle a parent rectangle gives these settings.
  Rect2D place_in(const Rect2D& parent) const;

  // Results of the latest layout, brought up to date first when something may have moved.
  // canvas_rect follows changes of anchored_position made since.
  bool laid_out() const;
  Rect2D canvas_rect() const;
  Rect2D screen_rect() const;
  // Relative to the pivot, in canvas units (the space of screen_to_local).
  Rect2D rect() const;
  Vec2 size() const { return canvas_rect().size(); }
  float canvas_scale() const;
  Canvas* canvas() const;

  // The point of the rectangle's plane under a screen position, relative to the pivot, in canvas
  // units. `camera` is the pointer's press camera (screen-space canvases ignore it). False when
  // the rectangle has not been laid out.
  bool screen_to_local(Vec2 screen_pos, const ObjectRef& camera, Vec2& local) const;
  Vec2 local_to_screen(Vec2 local) const;
  bool contains_screen_point(Vec2 screen_pos) const { return screen_rect().contains(screen_pos); }

  // Sets size_delta so that the rectangle gets this size under its current anchors.
  void set_size(Vec2 size);

  // Layout side.
  void apply_layout(const Rect2D& canvas_rect, Vec2 parent_size, float scale, Canvas* canvas);
  void clear_layout() { laid_out_ = false; }

  Vec2 anchor_min{0.5f, 0.5f};
  Vec2 anchor_max{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 size_delta{100, 100};
  Vec2 anchored_position{0, 0};

 private:
  // Has the UI lay out what may have moved since its latest layout.
  void bring_up_to_date() const;

  Rect2D laid_rect_;
  Vec2 laid_anchored_position_;
  Vec2 parent_size_;
  float scale_ = 1.0f;
  ObjectRef canvas_object_;
  bool laid_out_ = false;
};

}  // namespace engine
