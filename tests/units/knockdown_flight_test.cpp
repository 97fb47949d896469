// The body's half of a knockdown on a scripted body: the push off the ground, the top of the
// flight, the landing (also on something that is not ground) and the slide to rest.

#include <gmock/gmock.h>

#include "support/world_fixture.h"
#include "units/knockdown_flight.h"

namespace {

using game::KnockdownBody;
using game::KnockdownFlight;
using testing_support::WorldTest;

// A body whose ground contact and speed the test writes, recording what the flight queues.
struct ScriptedBody : KnockdownBody {
  bool grounded = true;
  engine::Vec3 velocity;
  std::vector<engine::Vec3> queued;
  bool KnockdownGrounded() override { return grounded; }
  engine::Vec3 KnockdownVelocity() const override { return velocity; }
  void KnockdownQueueVelocity(engine::Vec3 v) override { queued.push_back(v); }
};

// Runs one routine of the flight and notes when it ends.
class FlightRunner : public engine::Component {
 public:
  bool done = false;
  void run(engine::Routine routine) { start_routine(Wrap(std::move(routine)), "flight"); }

 private:
  engine::Routine Wrap(engine::Routine routine) {
    co_await std::move(routine);
    done = true;
  }
};

class KnockdownFlightTest : public WorldTest {
 protected:
  KnockdownFlightTest() {
    runner_ = &world().create_object("Runner").add_component<FlightRunner>();
  }
  FlightRunner& runner() { return *runner_; }
  // Physics steps until the routine ends (at most `limit`).
  int steps_until_done(int limit = 400) {
    for (int i = 0; i < limit; ++i) {
      if (runner().done) return i;
      world().run_frame();
    }
    return -1;
  }
  FlightRunner* runner_ = nullptr;
};

TEST_F(KnockdownFlightTest, TheLaunchIsQueuedUntilTheBodyLeavesTheGround) {
  ScriptedBody body;
  runner().run(KnockdownFlight::Rise(body, {-4, 5, 0}));
  world().run_frame();
  world().run_frame();
  EXPECT_FALSE(body.queued.empty());
  EXPECT_EQ(body.queued.back(), (engine::Vec3{-4, 5, 0}));
  const size_t pushes = body.queued.size();
  body.grounded = false;
  body.velocity = {-4, 3, 0};  // rising
  world().run_frames(5);
  EXPECT_EQ(body.queued.size(), pushes) << "no more pushes once in the air";
  EXPECT_FALSE(runner().done) << "still rising";
  body.velocity = {-4, -0.5f, 0};
  EXPECT_GE(steps_until_done(10), 0) << "over the top";
}

TEST_F(KnockdownFlightTest, ABodyThatCannotLeaveTheGroundFallsOverWhereItIs) {
  ScriptedBody body;  // grounded for ever
  runner().run(KnockdownFlight::Rise(body, {0, 5, 0}));
  EXPECT_GE(steps_until_done(), 0);
  EXPECT_LE(body.queued.size(), static_cast<size_t>(KnockdownFlight::kMaxLiftSteps));
}

TEST_F(KnockdownFlightTest, ABodyLyingOnSomethingThatIsNotGroundHasLanded) {
  ScriptedBody body;
  body.grounded = false;
  body.velocity = {0, -3, 0};
  runner().run(KnockdownFlight::Fall(body));
  world().run_frames(10);
  EXPECT_FALSE(runner().done) << "falling";
  body.velocity = {0.2f, 0, 0};  // came to rest on a crate
  EXPECT_GE(steps_until_done(20), 0);
}

TEST_F(KnockdownFlightTest, TheSlideEasesFromTheLandingSpeedToRestInHalfASecond) {
  ScriptedBody body;
  body.velocity = {-3, 0, 1};
  runner().run(KnockdownFlight::Slide(body, world()));
  const int frames = steps_until_done();
  EXPECT_NEAR(frames, 30, 2) << "half a second at 60 frames a second";
  ASSERT_GE(body.queued.size(), 2u);
  EXPECT_NEAR(body.queued.front().x, -3, 1e-4);
  EXPECT_NEAR(body.queued.front().z, 1, 1e-4);
  EXPECT_GT(std::abs(body.queued.front().x), std::abs(body.queued.back().x));
  EXPECT_LT(std::abs(body.queued.back().x), 0.2f);
}

}  // namespace
