#include "world/slow_motion_effect.h"

#include "engine/core/engine.h"
#include "units/game_settings.h"

namespace game {

void SlowMotionEffect::bind(engine::TypeBuilder<SlowMotionEffect>& type) {
  type.field("slowMotionTimeScale", &SlowMotionEffect::slowMotionTimeScale,
             "game time scale while slowed")
      .operation("StartSlowMotionEffect", &SlowMotionEffect::StartSlowMotionEffect);
}

void SlowMotionEffect::StartSlowMotionEffect(float duration) {
  stop_routine("SlowMotion");
  start_routine(SlowMotion(duration), "SlowMotion");
}

engine::Routine SlowMotionEffect::SlowMotion(float duration) {
  slowed_ = true;
  engine().time().set_time_scale(slowMotionTimeScale);
  // Real time: the slowed game must not stretch its own end.
  co_await engine::wait_real_seconds(duration);
  Restore();
}

void SlowMotionEffect::Restore() {
  if (!slowed_) return;
  slowed_ = false;
  engine::Time& time = engine().time();
  if (time.time_scale() != static_cast<double>(slowMotionTimeScale)) return;
  const auto settings = GameSettings::Load(engine());
  time.set_time_scale(settings ? settings->timeScale : 1.0f);
}

void SlowMotionEffect::on_disable() {
  // Its routine stops with the camera (a scene change): the game must not stay slowed.
  Restore();
}

}  // namespace game
