#pragma once
// time_controller_for_freez, the freeze power's countdown label: the sword's label with the
// freeze's lengths.

#include <string_view>

#include "player/power_countdown_label.h"

namespace game {

class time_controller_for_freez : public TimeControllerSwordAttack {
 public:
  using RegisteredBase = TimeControllerSwordAttack;
  static constexpr std::string_view kTypeName = "time_controller_for_freez";
  static void bind(engine::TypeBuilder<time_controller_for_freez>&) {}

  time_controller_for_freez() : TimeControllerSwordAttack(10) {}

 protected:
  float WorkSeconds() const override { return 7; }
};

}  // namespace game
