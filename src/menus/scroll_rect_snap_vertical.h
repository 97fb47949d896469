#pragma once
// ScrollRectSnap_vertical, on the scroll view of a level list that runs down the screen (tall
// and narrow screens): when the list is shown it glides to its target level, the newest playable
// one unless the scene names another (`unlocked_level`, or `unlocked_level_is`), and settles
// there; the player's drag takes over from the glide. Let go, the list springs back inside its
// first and last level and settles with the level nearest the middle there.
//
// The buttons hang from the top of the scrolled content, one below the other, so that the
// content at height -y (canvas units) brings the button at y to the middle of the view.

#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/type_registry.h"
#include "engine/ui/pointer_events.h"
#include "engine/ui/ui_rect.h"

namespace game {

class ScrollRectSnap_vertical : public engine::Component,
                                public engine::IBeginDragHandler,
                                public engine::IEndDragHandler {
 public:
  static constexpr std::string_view kTypeName = "ScrollRectSnap_vertical";
  static void bind(engine::TypeBuilder<ScrollRectSnap_vertical>& type);

  // Rate of every glide: each frame covers frame time x speed of what is left.
  static constexpr float kSpeed = 15;
  // The glide to the target ends this close to it, in canvas units.
  static constexpr float kArrived = 2;

  void on_enable() override;
  void update() override;
  void on_begin_drag(const engine::PointerEventData&) override { StartDrag(); }
  void on_end_drag(const engine::PointerEventData&) override { EndDrag(); }

  void StartDrag();
  void EndDrag() { dragging = false; }
  // Makes `button` the level the list glides to.
  void unlocked_level_is(engine::SceneObject* button);

  engine::Ref<engine::UiRect> panel;    // the scrolled content
  std::vector<engine::ObjectRef> bttn;  // the level buttons, top to bottom
  engine::ObjectRef unlocked_level;     // the target; none: the newest playable level
  bool dragging = false;
  bool start = false;  // the glide to the target is under way

 private:
  float ButtonY(const engine::ObjectRef& button) const;
  float NearestButtonY(float at) const;
  void StepTowards(float y);
  engine::ObjectRef target_;
};

void register_scroll_rect_snap_types(engine::TypeRegistry& registry);

}  // namespace game
