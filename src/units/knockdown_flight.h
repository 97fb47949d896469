#pragma once
// The body's half of a knockdown, the same for the fighter and the enemies: thrown away from the
// blow and up until it leaves the ground, up to the top of the flight, down until it lands, and
// after landing a slide from the landing speed to rest over half a second. The callers add what
// differs around these steps (animation triggers, sounds, dust, getting up).

#include "engine/core/math.h"
#include "engine/core/routine.h"

namespace engine {
class Engine;
}

namespace game {

// How the flight reads and moves a unit's body; velocities are queued for the next physics
// step, as the unit's own movement does. The unit's logic component plays this role and owns
// the routine that flies it.
class KnockdownBody {
 public:
  virtual ~KnockdownBody() = default;
  virtual bool KnockdownGrounded() = 0;
  virtual engine::Vec3 KnockdownVelocity() const = 0;
  virtual void KnockdownQueueVelocity(engine::Vec3 velocity) = 0;
};

class KnockdownFlight {
 public:
  // Physics steps the body is pushed off the ground at most: one that cannot leave it (no up
  // force, a low ceiling) falls over where it is.
  static constexpr int kMaxLiftSteps = 25;
  // Physics steps without vertical motion after which a body that is not on the ground counts as
  // lying anyway (on a crate, on another body): the flight must end somewhere.
  static constexpr int kRestingSteps = 3;

  // Queues `launch` until the body leaves the ground, then waits for the top of the flight.
  static engine::Routine Rise(KnockdownBody& body, engine::Vec3 launch);
  // Waits until the body lands, or lies at rest on something that is not ground.
  static engine::Routine Fall(KnockdownBody& body);
  // From the landing speed to rest over half a second, adding one physics step of gravity to
  // the fall so that the body stays pressed to the ground.
  static engine::Routine Slide(KnockdownBody& body, engine::Engine& engine);
};

}  // namespace game
