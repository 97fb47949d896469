/*
 * Turns button presses into steps of one tenth on a scroll bar. plus and minus both go through
 * Step, which reads the bar's value afresh, so no second position is kept here.
 */
#include "menus/slider_step_buttons.h"

#include <cmath>

namespace game {

namespace {
constexpr int kSteps = 10;
}

void slider_btn::bind(engine::TypeBuilder<slider_btn>& type) {
  type.field("bar_slider", &slider_btn::bar_slider, "the volume bar the buttons step")
      .operation("plus", &slider_btn::plus)
      .operation("minus", &slider_btn::minus);
}

void slider_btn::plus() {
  Step(+1);
}

void slider_btn::minus() {
  Step(-1);
}

void slider_btn::Step(int by) {
  engine::UiScrollbar* bar = bar_slider.get();
  if (!bar) return;
  // In tenths, rounded, so that 0.7 stored as 0.69999 is still seven steps.
  const int n = static_cast<int>(std::lround(bar->value * kSteps));
  // At 0.7 n is 7 and plus sets 0.8. At 0.97 n rounds to 10, so plus leaves the bar alone.
  if ((by > 0 && n <= kSteps - 1) || (by < 0 && n > 0))
    bar->set_value(static_cast<float>(n + by) / kSteps);
}

void register_slider_btn_types(engine::TypeRegistry& registry) {
  registry.add<slider_btn>();
}

}  // namespace game
