#pragma once
// TimeControllerSwordAttack, the countdown label of a timed power (the sword): "Start_Work" from
// the HUD starts it, the label shows the whole seconds left and clears itself at the end. Enabled
// again after being hidden, it counts the power's length from then. time_controller_for_freez is
// the same label for the freeze, with its own lengths.

#include <string_view>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/type_registry.h"
#include "engine/ui/ui_text.h"

namespace game {

class TimeControllerSwordAttack : public engine::Component {
 public:
  static constexpr std::string_view kTypeName = "TimeControllerSwordAttack";
  static void bind(engine::TypeBuilder<TimeControllerSwordAttack>& type);

  TimeControllerSwordAttack() : TimeControllerSwordAttack(12) {}

  void start() override;
  void on_enable() override;
  void update() override;

  // Starts the countdown of the power's length.
  void Start_Work();
  void time_finished();

  float total_time;
  float init_time = 0;
  float end_time = 0;
  float time_change_at = 0;
  float temp_time = 0;
  engine::Ref<engine::UiText> Hurricane_Time;
  bool do_it = false;

 protected:
  explicit TimeControllerSwordAttack(float initial_total) : total_time(initial_total) {}
  // Seconds a Start_Work counts down.
  virtual float WorkSeconds() const { return 12; }

 private:
  float Now() const;
  void Show(const std::string& text);
  bool started_ = false;
};

void register_power_timer_types(engine::TypeRegistry& registry);

}  // namespace game
