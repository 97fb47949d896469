/*
 * Switches the shared game time scale as the component is enabled and disabled.
 */
#include "world/slow_motion_switch.h"

#include "engine/core/engine.h"

namespace game {

void CamController::on_enable() {
  engine().time().set_time_scale(kSlowMotion);
}

void CamController::on_disable() {
  engine().time().set_time_scale(1);
}

}  // namespace game
