/*
 * Counts a timed power down on a text label by comparing the engine's clock with a stored end
 * time. Start_Work() sets that end time and turns counting on; update() then rewrites the label
 * each frame until the time has run out, blanks it and turns counting off.
 */
#include "player/power_countdown_label.h"

#include <cmath>

#include "engine/core/engine.h"
#include "player/freeze_countdown_label.h"

namespace game {

void TimeControllerSwordAttack::bind(engine::TypeBuilder<TimeControllerSwordAttack>& type) {
  type.field("total_time", &TimeControllerSwordAttack::total_time, "seconds left")
      .field("init_time", &TimeControllerSwordAttack::init_time)
      .field("end_time", &TimeControllerSwordAttack::end_time)
      .field("time_change_at", &TimeControllerSwordAttack::time_change_at)
      .field("temp_time", &TimeControllerSwordAttack::temp_time)
      .field("Hurricane_Time", &TimeControllerSwordAttack::Hurricane_Time, "the label")
      .field("do_it", &TimeControllerSwordAttack::do_it, "counting")
      .operation("Start_Work", &TimeControllerSwordAttack::Start_Work)
      .operation("time_finished", &TimeControllerSwordAttack::time_finished);
}

float TimeControllerSwordAttack::Now() const {
  return static_cast<float>(engine().time().time());
}

void TimeControllerSwordAttack::Show(const std::string& text) {
  if (engine::UiText* label = Hurricane_Time.get()) label->set_text(text);
}

void TimeControllerSwordAttack::start() {
  started_ = true;
  Show("");
  do_it = false;
  init_time = Now();
  end_time = Now() + total_time;
  time_change_at = total_time - 1;
  // update() overwrites total_time with the seconds left, so the full length is kept here for
  // on_enable().
  temp_time = total_time;
}

void TimeControllerSwordAttack::on_enable() {
  if (!started_) return;  // the first enabling is the start's
  init_time = Now();
  // Uses the full length, not the rest: a 12-second label hidden with 5 seconds left shows 12
  // again.
  end_time = Now() + temp_time;
  time_change_at = temp_time - 1;
}

void TimeControllerSwordAttack::Start_Work() {
  const float seconds = WorkSeconds();
  end_time = Now() + seconds;
  temp_time = seconds;
  time_change_at = seconds - 1;
  do_it = true;
}

void TimeControllerSwordAttack::update() {
  if (!do_it) return;
  total_time = end_time - Now();
  // Rounds to the nearest second, so 11.6 shows as 12 and 0.4 already as 0.
  Show(std::to_string(static_cast<int>(std::lround(total_time))));
  if (total_time <= 0) {
    // Replaces the number written just above, so no final 0 stays on screen.
    Show("");
    do_it = false;
  }
}

void TimeControllerSwordAttack::time_finished() {
  Show("");
}

void register_power_timer_types(engine::TypeRegistry& registry) {
  registry.add<TimeControllerSwordAttack>();
  registry.add<time_controller_for_freez>();
}

}  // namespace game
