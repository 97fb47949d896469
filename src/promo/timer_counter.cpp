/*
 * Counts total_time down against the real-time clock. Enabling saves the length in max_time and
 * fixes the end; each update works out what is left and hides the object once that reaches zero,
 * and disabling puts the length back. total_time is therefore both the authored length and the
 * running remainder, so the saved copy must be taken before the first update.
 */
#include "promo/timer_counter.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"

namespace game {

void timer_counter::bind(engine::TypeBuilder<timer_counter>& type) {
  type.field("total_time", &timer_counter::total_time, "countdown length in seconds")
      .field("counter_text", &timer_counter::counter_text, "the seconds left")
      .operation("fill_the_bar", &timer_counter::fill_the_bar);
}

void timer_counter::on_enable() {
  max_time = total_time;
  init_time = engine().time().real_time();
  end_time = init_time + total_time;
  filling_image = object().get_component<engine::UiImage>();
  // The countdown is tapped like the rest of the promotion; it needs a button to take it.
  if (!object().get_component<engine::UiButton>()) object().add_component<engine::UiButton>();
}

void timer_counter::update() {
  if (total_time > 0) fill_the_bar();
  if (total_time <= 0) {
    object().set_active(false);  // on_disable restores the length
  }
}

void timer_counter::fill_the_bar() {
  // Taken from the fixed end rather than summed frame by frame, so uneven frames add no drift. The
  // last frame can give a value below zero, which the fill and the text both cut off at 0.
  total_time = static_cast<float>(end_time - engine().time().real_time());
  if (filling_image)
    filling_image->set_fill_amount(max_time > 0 ? std::clamp(total_time / max_time, 0.0f, 1.0f)
                                                : 0.0f);
  if (counter_text)
    counter_text->text =
        std::to_string(static_cast<int>(std::lround(std::max(0.0f, std::fmod(total_time, 60.0f)))));
}

void timer_counter::on_disable() {
  total_time = max_time;
}

void timer_counter::on_destroy() {
  total_time = max_time;
}

}  // namespace game
