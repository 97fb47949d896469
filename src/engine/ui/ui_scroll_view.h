#pragma once
// Scrolls a content rectangle inside a viewport by dragging: with inertia after release, and
// ends that are clamped, elastic (overscroll that springs back) or unrestricted. Put a
// UiRectMask on the viewport to clip the content to it. Scroll bars, when set, follow the
// content and move it when dragged. All positions are canvas units.

#include <string_view>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/type_registry.h"
#include "engine/ui/pointer_events.h"
#include "engine/ui/rect2d.h"

namespace engine {

class UiRect;
class UiScrollbar;

enum class ScrollMovement { kUnrestricted, kElastic, kClamped };

class UiScrollView : public Component,
                     public IBeginDragHandler,
                     public IDragHandler,
                     public IEndDragHandler {
 public:
  static constexpr std::string_view kTypeName = "UiScrollView";
  static void bind(TypeBuilder<UiScrollView>& type);

  void on_enable() override;
  void on_disable() override;
  void update() override;
  void on_begin_drag(const PointerEventData& e) override;
  void on_drag(const PointerEventData& e) override;
  void on_end_drag(const PointerEventData& e) override;

  bool dragging() const { return dragging_; }
  Vec2 velocity() const { return velocity_; }
  void stop_movement() { velocity_ = {}; }
  // 0 shows the left / bottom end of the content, 1 the right / top end.
  Vec2 normalized_position() const;
  void set_normalized_position(int axis, float value);

  Ref<UiRect> content;
  Ref<UiRect> viewport;  // none: this object's own rectangle
  bool horizontal = false;
  bool vertical = true;
  ScrollMovement movement_type = ScrollMovement::kElastic;
  float elasticity = 0.1f;  // seconds to spring back
  bool inertia = true;
  float deceleration_rate = 0.135f;  // part of the speed kept after one second
  Ref<UiScrollbar> horizontal_scrollbar;
  Ref<UiScrollbar> vertical_scrollbar;

 private:
  UiRect* view_rect() const;
  bool ready() const;
  // How far the content must move, after moving by `delta`, to cover the viewport again.
  Vec2 calculate_offset(Vec2 delta) const;
  void set_content_position(Vec2 position);
  void sync_scrollbars();
  bool axis_enabled(int axis) const { return axis == 0 ? horizontal : vertical; }

  bool dragging_ = false;
  Vec2 pointer_start_;
  Vec2 content_start_;
  Vec2 velocity_;
  Vec2 previous_position_;
  bool has_previous_ = false;
  SubscriptionId horizontal_sub_ = 0;
  SubscriptionId vertical_sub_ = 0;
};

}  // namespace engine
