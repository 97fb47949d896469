/*
 * Slides a rectangle by moving one amount between 0 and 1 a step per update towards the end the
 * animator's state asks for. The position is rebuilt each time from the saved home place, so
 * errors do not add up and a slide reversed midway turns back from where it is.
 */
#include "menus/ui_slide.h"

#include <algorithm>

#include "engine/anim/animator.h"
#include "engine/core/engine.h"
#include "engine/ui/ui_rect.h"

namespace game {

void ui_slide::bind(engine::TypeBuilder<ui_slide>& type) {
  type.field("out_state", &ui_slide::out_state, "the controller state in which it is out")
      .field("out_offset", &ui_slide::out_offset, "how far out it slides, canvas units")
      .field("seconds", &ui_slide::seconds, "time of a whole slide, real seconds");
}

void ui_slide::awake() {
  rect_ = get_component<engine::UiRect>();
  if (engine::UiRect* rect = rect_.get()) home_ = rect->anchored_position;
}

void ui_slide::update() {
  engine::UiRect* rect = rect_.get();
  if (!rect) return;
  const auto* animator = get_component<engine::Animator>();
  const bool out =
      animator && animator->is_active_and_enabled() && animator->is_in_state(out_state);
  // With seconds at 0.25, a frame of 0.05 s gives a step of 0.2, five frames for a whole slide.
  // Zero or negative seconds give 1, a jump in one frame.
  const float step =
      seconds > 0 ? static_cast<float>(engine().time().unscaled_delta_time()) / seconds : 1.0f;
  amount_ = std::clamp(amount_ + (out ? step : -step), 0.0f, 1.0f);
  rect->anchored_position = home_ + out_offset * amount_;
}

void register_ui_slide_types(engine::TypeRegistry& registry) {
  registry.add<ui_slide>();
}

}  // namespace game
