#include "units/knockdown_flight.h"

#include <cmath>

#include "engine/core/engine.h"
#include "engine/physics/physics_system.h"

namespace game {
namespace {

constexpr float kStillSpeed = 0.05f;

}  // namespace

engine::Routine KnockdownFlight::Rise(KnockdownBody body, engine::Vec3 launch) {
  for (int lift = 0; body.grounded() && lift < kMaxLiftSteps; ++lift) {
    body.queue_velocity(launch);
    co_await engine::next_fixed_step();
  }
  // A body that touches down, or stops, while still rising has had its flight.
  while (body.velocity().y > kStillSpeed && !body.grounded())
    co_await engine::next_fixed_step();
}

engine::Routine KnockdownFlight::Fall(KnockdownBody body) {
  int still = 0;
  while (!body.grounded() && still < kRestingSteps) {
    co_await engine::next_fixed_step();
    still = std::abs(body.velocity().y) < kStillSpeed ? still + 1 : 0;
  }
}

engine::Routine KnockdownFlight::Slide(KnockdownBody body, engine::Engine& engine,
                                       SlideClock clock) {
  const engine::Vec3 landing = body.velocity();
  const engine::PhysicsSystem* physics = engine.system<engine::PhysicsSystem>();
  const float fall_per_step = (physics ? physics->gravity().y : 0.0f) *
                              static_cast<float>(engine.time().fixed_delta_time());
  for (float t = 0; t < 1;) {
    const float vy = body.velocity().y;
    body.queue_velocity(
        engine::Vec3::lerp({landing.x, vy + fall_per_step, landing.z}, {0, vy, 0}, t));
    t += static_cast<float>(engine.time().delta_time()) * 2;
    if (clock == SlideClock::kEveryFrame) {
      co_await engine::next_frame();
    } else {
      co_await engine::next_fixed_step();
    }
  }
}

}  // namespace game
