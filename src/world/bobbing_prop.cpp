/*
 * Moves an object along its local y on a sine wave centred on the position it has at start.
 */
#include "world/bobbing_prop.h"

#include <cmath>

#include "engine/core/engine.h"

namespace game {

void bobbing_prop::bind(engine::TypeBuilder<bobbing_prop>& type) {
  type.field("height", &bobbing_prop::height, "metres above and below the rest position")
      .field("cycles_per_second", &bobbing_prop::cycles_per_second, "full up-down cycles a second");
}

void bobbing_prop::start() {
  rest_position_ = object().local_position();
}

void bobbing_prop::update() {
  phase_ += engine().time().delta_time() * cycles_per_second;
  // Keeping only the fraction holds the phase in [0, 1), so precision does not fade over a long
  // session; 1.25 becomes 0.25, the same point of the cycle.
  phase_ -= std::floor(phase_);
  const float offset = height * static_cast<float>(std::sin(phase_ * 2.0 * engine::kPi));
  object().set_local_position(rest_position_ + engine::Vec3{0, offset, 0});
}

}  // namespace game
