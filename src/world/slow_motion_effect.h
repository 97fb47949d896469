#pragma once
// Slow motion after a heavy blow, on the main camera: the game's time scale drops for a moment
// of real time and then returns to the level's own scale.

#include "engine/core/component.h"
#include "engine/core/type_registry.h"

namespace game {

class SlowMotionEffect : public engine::Component {
 public:
  static constexpr std::string_view kTypeName = "SlowMotionEffect";
  static void bind(engine::TypeBuilder<SlowMotionEffect>& type);

  float slowMotionTimeScale = 0.2f;

  // Slows the game for `duration` real seconds; a start while slowed begins the time again.
  void StartSlowMotionEffect(float duration);
  bool IsSlowed() const { return slowed_; }

  void on_disable() override;

 private:
  engine::Routine SlowMotion(float duration);
  // Back to the level's scale, unless something else (a pause) has set the scale meanwhile.
  void Restore();

  bool slowed_ = false;
};

}  // namespace game
