#include "world/rotating_prop.h"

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
  object().rotate(degrees_per_second * dt);
}

}  // namespace game
