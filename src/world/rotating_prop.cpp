#include "world/rotating_prop.h"

#include <cstring>

#include "engine/core/engine.h"

namespace game {

void rotating_prop::bind(engine::TypeBuilder<rotating_prop>& type) {
  type.field("degrees_per_second", &rotating_prop::degrees_per_second,
             "Euler degrees turned per second, about the object's own axes")
      .field("use_real_time", &rotating_prop::use_real_time,
             "turn on real time, so that pause does not stop it");
}

void rotating_prop::update() {
  const engine::Time& t = engine().time();
  const float dt = static_cast<float>(use_real_time ? t.unscaled_delta_time() : t.delta_time());
  const engine::Vec3 angles = degrees_per_second * dt;
  // Compared bit for bit: a zero's sign or a NaN changes the turn built from the angles.
  if (!step_built_ || std::memcmp(&angles, &step_angles_, sizeof angles) != 0) {
    step_turn_ = engine::Quat::euler(angles);
    step_angles_ = angles;
    step_built_ = true;
  }
  object().rotate(step_turn_);
}

}  // namespace game
