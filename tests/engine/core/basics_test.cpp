// Random stream, maths, logging and layers.

#include <gmock/gmock.h>

#include <set>

#include "engine/core/layers.h"
#include "engine/core/log.h"
#include "engine/core/math.h"
#include "engine/core/random.h"
#include "support/world_fixture.h"

namespace {

using engine::Quat;
using engine::Vec3;

TEST(RandomTest, SameSeedSameStreamOtherSeedOtherStream) {
  engine::Random a(7), b(7), c(8);
  bool differs = false;
  for (int i = 0; i < 100; ++i) {
    const int va = a.range_inclusive(0, 1000);
    EXPECT_EQ(va, b.range_inclusive(0, 1000));
    // Two streams may agree on single draws by chance, so one difference in the hundred is enough.
    differs |= va != c.range_inclusive(0, 1000);
  }
  EXPECT_TRUE(differs);
}

TEST(RandomTest, InclusiveRangeReachesBothEndsAndNeverLeavesThem) {
  engine::Random r(3);
  std::set<int> seen;
  for (int i = 0; i < 2000; ++i) {
    const int v = r.range_inclusive(5, 11);
    ASSERT_GE(v, 5);
    ASSERT_LE(v, 11);
    seen.insert(v);
  }
  // 5 to 11 inclusive is seven values. The seed is fixed, so whether 2000 draws reach them all
  // does not vary from run to run.
  EXPECT_EQ(seen.size(), 7u);
  std::set<int> exclusive;
  for (int i = 0; i < 2000; ++i)
    exclusive.insert(r.range_exclusive(100, 103));
  EXPECT_THAT(exclusive, ::testing::ElementsAre(100, 101, 102));
  EXPECT_EQ(r.range_inclusive(4, 4), 4);
  EXPECT_EQ(r.range_inclusive(4, 2), 4) << "an empty range gives its low end";
  EXPECT_EQ(r.range_exclusive(0, 0), 0);
}

TEST(RandomTest, FloatRangeStaysInside) {
  engine::Random r(11);
  for (int i = 0; i < 1000; ++i) {
    const float v = r.range(-2.0f, 3.0f);
    ASSERT_GE(v, -2.0f);
    ASSERT_LE(v, 3.0f);
    // The small allowance is for rounding in the length of a point close to the surface.
    ASSERT_LE(r.inside_unit_sphere().length(), 1.0f + 1e-5f);
  }
}

TEST(MathTest, EulerAnglesRoundTrip) {
  for (Vec3 e : {Vec3{0, 0, 0}, Vec3{30, 45, 60}, Vec3{0, 270, 0}, Vec3{350, 10, 5}}) {
    const Quat q = Quat::euler(e);
    // Compares rotations, not angles, because different angles can describe the same turn: 350
    // degrees may just as well come back as -10.
    EXPECT_TRUE(Quat::euler(q.euler_angles()).approx_equal(q)) << e.x << " " << e.y << " " << e.z;
  }
}

TEST(MathTest, RotationsTurnTheWayTheStreetExpects) {
  // Facing "Left" (+x) is a quarter turn about y from forward (+z).
  const Vec3 f = Quat::euler(0, 90, 0) * Vec3::forward();
  EXPECT_NEAR(f.x, 1, 1e-5);
  EXPECT_NEAR(f.z, 0, 1e-5);
  const Quat look = Quat::look_rotation({-1, 0, 0});
  const Vec3 g = look * Vec3::forward();
  EXPECT_NEAR(g.x, -1, 1e-5);
  EXPECT_NEAR(Quat::angle(Quat::identity(), Quat::euler(0, 90, 0)), 90, 1e-3);
  const Quat halfway = Quat::slerp(Quat::identity(), Quat::euler(0, 90, 0), 0.5f);
  // Angles are in degrees, and halfway along a quarter turn is 45.
  EXPECT_NEAR(Quat::angle(Quat::identity(), halfway), 45, 1e-3);
}

TEST(MathTest, MatrixInverseUndoesATransform) {
  // The scale differs per axis, so an inverse that only turned and moved back would fail here.
  const engine::Mat4 m = engine::Mat4::trs({1, 2, 3}, Quat::euler(10, 20, 30), {2, 1, 0.5f});
  const Vec3 p{0.3f, -4, 7};
  const Vec3 back = m.inverse().transform_point(m.transform_point(p));
  EXPECT_NEAR(back.x, p.x, 1e-4);
  EXPECT_NEAR(back.y, p.y, 1e-4);
  EXPECT_NEAR(back.z, p.z, 1e-4);
}

TEST(LoggerTest, OnceMeansOncePerLoggerAndDebugNeedsADevelopmentBuild) {
  engine::Logger logger;
  logger.set_stderr(false);
  engine::LogCapture capture(logger);
  for (int i = 0; i < 3; ++i) {
    logger.once(engine::LogLevel::kWarning, "No rigidbody component found on Fighter");
  }
  // Dropped at the time of the call; turning development on afterwards does not bring the line
  // back.
  logger.debug("hidden");
  logger.set_development(true);
  logger.debug("shown");
  EXPECT_EQ(capture.count("No rigidbody component found on Fighter"), 1);
  EXPECT_FALSE(capture.contains("hidden"));
  EXPECT_TRUE(capture.contains("shown"));
  engine::Logger other;
  other.set_stderr(false);
  engine::LogCapture other_capture(other);
  // The same text again on a second logger: the memory of what was already said belongs to the
  // logger, not to the program.
  other.once(engine::LogLevel::kWarning, "No rigidbody component found on Fighter");
  EXPECT_EQ(other_capture.lines().size(), 1u);
}

TEST(LayersTest, NamesMasksAndUnknowns) {
  engine::LayerTable layers;
  layers.set_name(8, "Player");
  layers.set_name(9, "Enemy");
  EXPECT_EQ(layers.layer_by_name("Default"), 0);
  EXPECT_EQ(layers.layer_by_name("Enemy"), 9);
  EXPECT_EQ(layers.layer_by_name("Nope"), -1);
  // An unknown name adds no bit to the mask. Its index of -1 must not be used as a shift.
  const engine::LayerMask m = layers.mask({"Player", "Enemy", "Nope"});
  EXPECT_TRUE(m.contains(8));
  EXPECT_TRUE(m.contains(9));
  EXPECT_FALSE(m.contains(0));
  EXPECT_EQ(m.bits, (1u << 8) | (1u << 9));
}

TEST(TimeTest, ClockFeedsFrameAndRealTimeAndCapsLongFrames) {
  engine::Time t;
  // A frame of half a second would hold 25 fixed steps of 0.02 s. The cap on game time leaves 16,
  // while real time still moves on by the full 0.5.
  t.begin_frame(0.5);
  EXPECT_NEAR(t.real_time(), 0.5, 1e-12);
  EXPECT_NEAR(t.delta_time(), engine::Time::kMaxFrameDelta, 1e-12)
      << "a stall is cut short for game time";
  int steps = 0;
  while (t.next_fixed_step())
    ++steps;
  t.end_fixed_steps();
  EXPECT_EQ(steps, 16);
  t.set_time_scale(0);
  t.begin_frame(0.1);
  EXPECT_EQ(t.delta_time(), 0);
  EXPECT_NEAR(t.unscaled_delta_time(), 0.1, 1e-12);
  // The 16 steps used up the whole steps of the long frame, and a frame at scale 0 adds no game
  // time, so none is due.
  EXPECT_FALSE(t.next_fixed_step());
}

}  // namespace
