/*
 * Moves the scrolled content a little each frame towards one height: that of the target button
 * while `start` is set, otherwise that of the button nearest to it. on_enable and
 * unlocked_level_is choose the target and raise `start`; a drag clears it and holds update back
 * until EndDrag. Heights are negated button positions, so buttons at y -100 and -300 stand for
 * heights 100 and 300.
 */
#include "menus/scroll_rect_snap_vertical.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "menus/level_selection_locking.h"

namespace game {

void ScrollRectSnap_vertical::bind(engine::TypeBuilder<ScrollRectSnap_vertical>& type) {
  type.field("panel", &ScrollRectSnap_vertical::panel, "the scrolled content")
      .field("bttn", &ScrollRectSnap_vertical::bttn, "the level buttons, top to bottom")
      .field("unlocked_level", &ScrollRectSnap_vertical::unlocked_level,
             "the level glided to; none: the newest playable one")
      .operation("StartDrag", &ScrollRectSnap_vertical::StartDrag)
      .operation("EndDrag", &ScrollRectSnap_vertical::EndDrag)
      .operation("unlocked_level_is", &ScrollRectSnap_vertical::unlocked_level_is);
}

void ScrollRectSnap_vertical::on_enable() {
  dragging = false;
  target_ = unlocked_level;
  // A level that was set wins over the grid's choice. With neither, `start` stays false and the
  // list only settles on the nearest button.
  if (!target_) {
    if (const auto* grid = object().get_component_in_parent<level_selection_locking>())
      target_ = grid->NewestButton();
  }
  start = static_cast<bool>(target_);
}

void ScrollRectSnap_vertical::unlocked_level_is(engine::SceneObject* button) {
  // Kept in the field as well as in target_, so that the next on_enable picks the same button.
  unlocked_level = button;
  target_ = unlocked_level;
  start = static_cast<bool>(target_);
}

void ScrollRectSnap_vertical::StartDrag() {
  dragging = true;
  start = false;  // the player's finger takes over from the glide
}

float ScrollRectSnap_vertical::ButtonY(const engine::ObjectRef& button) const {
  const engine::SceneObject* o = button.get();
  const auto* r = o ? o->get_component<engine::UiRect>() : nullptr;
  // A missing object or rectangle counts as y 0, so callers need no check of their own.
  return r ? r->anchored_position.y : 0.0f;
}

float ScrollRectSnap_vertical::NearestButtonY(float at) const {
  // Starting from `at` leaves the content where it is when there are no buttons. On a tie the
  // earlier button wins, as only a smaller distance replaces it.
  float best = at, distance = std::numeric_limits<float>::max();
  for (const engine::ObjectRef& b : bttn) {
    const float place = -ButtonY(b);
    if (std::fabs(place - at) < distance) distance = std::fabs(place - at), best = place;
  }
  return best;
}

void ScrollRectSnap_vertical::StepTowards(float y) {
  engine::UiRect* content = panel.get();
  if (!content) return;
  // A frame of 0.02 s covers 0.3 of the way left. The cap of 1 matters for frames longer than
  // about 0.067 s, which would otherwise overshoot.
  const float f = std::min(1.0f, static_cast<float>(engine().time().delta_time()) * kSpeed);
  content->anchored_position.y += (y - content->anchored_position.y) * f;
}

void ScrollRectSnap_vertical::update() {
  const engine::UiRect* content = panel.get();
  if (!content || bttn.empty() || dragging) return;
  const float y = content->anchored_position.y;
  if (start) {
    const float goal = -ButtonY(target_);
    StepTowards(goal);
    // Measured after the step. Each step covers only a share of the way, so a tolerance ends the
    // glide and the settling below does the rest.
    if (std::fabs(panel->anchored_position.y - goal) <= kArrived) start = false;
    return;
  }
  // Inside the first and the last level, and on the level nearest the middle.
  const float top = -ButtonY(bttn.front()), bottom = -ButtonY(bttn.back());
  // clamp needs its lower bound first, hence min and max, whichever way the buttons run. With
  // heights 100 to 300, content let go at 350 is drawn back to 300.
  StepTowards(NearestButtonY(std::clamp(y, std::min(top, bottom), std::max(top, bottom))));
}

void register_scroll_rect_snap_types(engine::TypeRegistry& registry) {
  registry.add<ScrollRectSnap_vertical>();
}

}  // namespace game
