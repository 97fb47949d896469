#include "units/knockdown_flight.h"

#include <cmath>

#include "engine/core/engine.h"
#include "engine/physics/physics_system.h"

namespace game {
namespace {

constexpr float kStillSpeed = 0.05f;

}  // namespace

engine::Routine KnockdownFlight::Rise(KnockdownBody& body, engine::Vec3 launch) {
  for (int lift = 0; body.KnockdownGrounded() && lift < kMaxLiftSteps; ++lift) {
    body.KnockdownQueueVelocity(launch);
    co_await engine::next_fixed_step();
  }
  // A body that touches down, or stops, while still rising has had its flight.
  while (body.KnockdownVelocity().y > kStillSpeed && !body.KnockdownGrounded())
    co_await engine::next_fixed_step();
}

engine::Routine KnockdownFlight::Fall(KnockdownBody& body) {
  int still = 0;
  while (!body.KnockdownGrounded() && still < kRestingSteps) {
    co_await engine::next_fixed_step();
    still = std::abs(body.KnockdownVelocity().y) < kStillSpeed ? still + 1 : 0;
  }
}

engine::Routine KnockdownFlight::Slide(KnockdownBody& body, engine::Engine& engine) {
  const engine::Vec3 landing = body.KnockdownVelocity();
  const engine::PhysicsSystem* physics = engine.system<engine::PhysicsSystem>();
  const float step = static_cast<float>(engine.time().fixed_delta_time());
  const float fall_per_step = (physics ? physics->gravity().y : 0.0f) * step;
  // Measured in physics steps, the only moments a queued velocity takes effect, so that the
  // slide lasts half a second at any frame rate.
  for (float t = 0; t < 1; t += step * 2) {
    const float vy = body.KnockdownVelocity().y;
    body.KnockdownQueueVelocity(
        engine::Vec3::lerp({landing.x, vy + fall_per_step, landing.z}, {0, vy, 0}, t));
    co_await engine::next_fixed_step();
  }
}

}  // namespace game
