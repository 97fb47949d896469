// Bodies: falling, resting, velocities, kinematic bodies, forces, hierarchy, determinism.

#include <gmock/gmock.h>

#include <cmath>

#include "physics_fixture.h"
#include "support/case_names.h"

namespace physics_testing {
namespace {

using namespace engine;
using ::testing::FloatNear;

// Sets its body's velocity in every fixed update and counts the steps.
class VelocityDriver : public Component {
 public:
  Vec3 velocity;
  // Tests work out the elapsed time from this count, because a frame need not run exactly one
  // fixed update.
  int steps = 0;
  void fixed_update() override {
    // Overwrites the whole velocity, so whatever gravity added during the previous step is thrown
    // away each time.
    get_component<Rigidbody>()->set_velocity(velocity);
    ++steps;
  }
};

TEST_F(PhysicsTest, CapsuleFallsAndRestsOnTheGround) {
  add_ground(0);
  Rigidbody& body = add_capsule_body("Unit", {0, 3, 0});
  // Keeps the capsule upright; if it tipped over, its position would no longer be the height of
  // its feet above the ground.
  body.set_constraints(RigidbodyConstraints::kFreezeRotation);
  step_seconds(0.5);
  // Free fall covers about 1.2 m in half a second (0.5 * 9.81 * 0.25), which puts the body near
  // 1.8.
  EXPECT_LT(body.object().position().y, 2.0f) << "gravity pulls it down";
  EXPECT_LT(body.velocity().y, -1.0f);
  step_seconds(2.5);
  EXPECT_THAT(body.object().position().y, FloatNear(0.0f, 0.03f)) << "its feet rest on the ground";
  EXPECT_THAT(body.velocity().y, FloatNear(0.0f, 0.05f));
  EXPECT_TRUE(body.object().rotation().approx_equal(Quat::identity()));
}

TEST_F(PhysicsTest, WithoutRotationConstraintsATorqueTurnsTheBodyAndWithThemItDoesNot) {
  for (bool frozen : {false, true}) {
    // Each variant starts in a fresh world, so the turned ball of the first run cannot influence
    // the frozen one.
    remake({});
    Rigidbody& body = add_sphere_body("Ball", {0, 5, 0});
    body.set_use_gravity(false);
    if (frozen) body.set_constraints(RigidbodyConstraints::kFreezeRotation);
    step(1);
    body.add_torque({0, 5, 0}, ForceMode::kVelocityChange);
    step_seconds(0.5);
    // The angle is in degrees; one measured in radians could never exceed 30.
    const float turned = Quat::angle(Quat::identity(), body.object().rotation());
    if (frozen) {
      EXPECT_LT(turned, 0.01f);
    } else {
      EXPECT_GT(turned, 30.0f);
    }
  }
}

struct RateCase {
  const char* name;
  Vec3 velocity;
  bool gravity;
};

class VelocityRate : public PhysicsTest, public ::testing::WithParamInterface<RateCase> {};

TEST_P(VelocityRate, AVelocitySetEveryStepMovesTheBodyAtExactlyThatRate) {
  const RateCase c = GetParam();
  Rigidbody& body = add_sphere_body("Mover", {1, 10, 2});
  body.set_use_gravity(c.gravity);
  auto& driver = body.object().add_component<VelocityDriver>();
  driver.velocity = c.velocity;
  step(50);
  // Makes sure that enough fixed updates ran: with none, every expected position would equal the
  // start and the checks would prove nothing.
  ASSERT_GT(driver.steps, 30);
  const float t = static_cast<float>(driver.steps) * 0.02f;
  const Vec3 p = body.object().position();
  EXPECT_THAT(p.x, FloatNear(1 + c.velocity.x * t, 1e-3f));
  EXPECT_THAT(p.z, FloatNear(2 + c.velocity.z * t, 1e-3f));
  // Gravity acts during each step on top of the velocity set before it.
  const float sag = c.gravity ? -9.81f * 0.02f * t : 0.0f;
  // Each step gravity adds 9.81 * 0.02, about 0.196 m/s, and the driver wipes it before the next.
  // The drop therefore grows evenly with time, about 0.196 m after one second, where free fall
  // would cover 4.9 m.
  EXPECT_THAT(p.y, FloatNear(10 + c.velocity.y * t + sag, 1e-3f));
}

// Both gravity cases set no vertical velocity, so their height shows the sag alone.
INSTANTIATE_TEST_SUITE_P(Cases, VelocityRate,
                         ::testing::Values(RateCase{"AlongX", {3, 0, 0}, false},
                                           RateCase{"Diagonal", {-2, 1, 0.5f}, false},
                                           RateCase{"DepthUnderGravity", {0, 0, -4}, true},
                                           RateCase{"AlongXUnderGravity", {1.5f, 0, 0}, true}),
                         testing_support::NameCase());

TEST_F(PhysicsTest, AKinematicBodyIsNotPushedButPushesOthers) {
  Rigidbody& wall = add_capsule_body("Wall", {0, 0, 0}, 0.5f, 2.0f);
  wall.set_is_kinematic(true);
  Rigidbody& ball = add_sphere_body("Ball", {-3, 1, 0}, 0.5f);
  ball.set_use_gravity(false);
  ball.set_mass(50);
  ball.set_velocity({8, 0, 0});
  step_seconds(1.0);
  EXPECT_EQ(wall.object().position(), Vec3(0, 0, 0)) << "a heavy ball does not move it";
  // Two radii of 0.5 touch when the centres are 1 apart, so the ball should stop near x = -1; the
  // limit leaves room for a slight overlap.
  EXPECT_LT(ball.object().position().x, -0.9f) << "the ball stops at the wall";

  // Moved by code, the kinematic body pushes a resting box out of its way.
  Rigidbody& box = add_sphere_body("Box", {1.5f, 1, 0}, 0.5f);
  box.set_use_gravity(false);
  step(1);
  // Thirty moves of 0.05 carry the wall from x = 0 to 1.5. It meets the sphere at 1.5 after about
  // ten of them and should end with the sphere's centre near 2.5.
  for (int i = 0; i < 30; ++i) {
    wall.object().translate({0.05f, 0, 0});
    step(1);
  }
  EXPECT_GT(box.object().position().x, 2.2f);
  // The sphere has to gain speed from the contact, not merely be shifted out of the overlap.
  EXPECT_GT(box.velocity().x, 0.1f);
}

TEST_F(PhysicsTest, AnExplosionPushesBodiesAwayFromItsCentreAndFadesWithDistance) {
  const Vec3 centre{0, 5, 0};
  Rigidbody& right = add_sphere_body("Right", {2, 5, 0});
  Rigidbody& back = add_sphere_body("Back", {0, 5, -1});
  Rigidbody& far_away = add_sphere_body("Far", {0, 5, 9});
  for (Rigidbody* b : {&right, &back, &far_away})
    b->set_use_gravity(false);
  step(1);
  for (Rigidbody* b : {&right, &back, &far_away}) {
    // With a radius of 5, the bodies at distances 2 and 1 are reached and the one at 9 is not. The
    // fourth argument is 0, so the push gets no extra lift, which the check on vr.y relies on.
    b->add_explosion_force(10, centre, 5, 0, ForceMode::kImpulse);
  }
  // Read before the next step: the impulse changes the velocity at once.
  const Vec3 vr = right.velocity();
  const Vec3 vb = back.velocity();
  EXPECT_GT(vr.x, 0.5f);
  EXPECT_THAT(vr.y, FloatNear(0, 1e-4f));
  EXPECT_LT(vb.z, -0.5f);
  EXPECT_GT(vb.length(), vr.length()) << "the nearer body is pushed harder";
  EXPECT_EQ(far_away.velocity(), Vec3::zero()) << "beyond the radius nothing happens";
  step(5);
  EXPECT_GT(right.object().position().x, 2.0f);
}

TEST_F(PhysicsTest, ForceModesScaleWithMassAsTheirNamesSay) {
  Rigidbody& body = add_sphere_body("Heavy", {0, 5, 0});
  body.set_use_gravity(false);
  body.set_mass(4);
  step(1);
  body.add_force({8, 0, 0}, ForceMode::kImpulse);
  // An impulse is divided by the mass: 8 / 4 = 2.
  EXPECT_THAT(body.velocity().x, FloatNear(2, 1e-4f));
  body.add_force({0, 0, 3}, ForceMode::kVelocityChange);
  // A velocity change ignores the mass, so the 3 arrives in full; with division it would be 0.75.
  EXPECT_THAT(body.velocity().z, FloatNear(3, 1e-4f));
  // Clears both earlier pushes, so that the last check measures the continuous force alone.
  body.set_velocity(Vec3::zero());
  body.add_force({40, 0, 0});  // over one step of 0.02 s: 40 / 4 * 0.02
  step(2);                     // at least one fixed step; the force acts in the first only
  // If the force acted in a second fixed step as well, the speed would be 0.4 instead of 0.2.
  EXPECT_THAT(body.velocity().x, FloatNear(0.2f, 1e-4f));
}

TEST_F(PhysicsTest, ABodyUnderAParentFallsInWorldSpaceAndFollowsWhenTheParentMoves) {
  add_ground(0);
  SceneObject& holder = world().create_object("Holder");
  holder.set_position({5, 0, 0});
  SceneObject& child = world().create_object("Falling", &holder);
  child.set_local_position({0, 3, 0});
  child.add_component<SphereCollider>().set_radius(0.5f);
  Rigidbody& body = child.add_component<Rigidbody>();
  step_seconds(2.0);
  // The falling child must not drag its parent along; its fall shows up in its local position
  // instead.
  EXPECT_EQ(holder.position(), Vec3(5, 0, 0));
  EXPECT_THAT(child.position().y, FloatNear(0.5f, 0.03f));
  EXPECT_THAT(child.position().x, FloatNear(5, 0.01f));
  EXPECT_THAT(child.local_position().y, FloatNear(0.5f, 0.03f));

  holder.set_position({-4, 0, 2});
  step(2);
  // The child keeps its local offset, so moving the parent to x = -4, z = 2 takes it to the same x
  // and z.
  EXPECT_THAT(child.position().x, FloatNear(-4, 0.05f)) << "the body follows its moved object";
  EXPECT_THAT(child.position().z, FloatNear(2, 0.05f));
  // The simulated body itself has to move too, not just the scene object, or the next step would
  // pull the object back.
  EXPECT_THAT(body.world_center_of_mass().x, FloatNear(-4, 0.05f));
}

TEST_F(PhysicsTest, CollidersOfChildObjectsBelongToTheNearestBodyAbove) {
  add_ground(0);
  SceneObject& root = world().create_object("Cart");
  root.set_position({0, 4, 0});
  Rigidbody& body = root.add_component<Rigidbody>();
  body.set_constraints(RigidbodyConstraints::kFreezeRotation);
  // The box position is in world space: 3.5 under a root at 4 puts the wheel 0.5 below it.
  BoxCollider& left = add_box("LeftWheel", {-1, 3.5f, 0}, {1, 1, 1}, &root);
  BoxCollider& right = add_box("RightWheel", {1, 3.5f, 0}, {1, 1, 1}, &root);
  // A deeper body keeps its own colliders.
  SceneObject& rider = world().create_object("Rider", &root);
  rider.set_local_position({0, 2, 0});
  rider.add_component<SphereCollider>().set_radius(0.3f);
  // With a body of its own, the rider's collider stops at this one instead of going up to the
  // cart; being kinematic, it does not fall either.
  Rigidbody& rider_body = rider.add_component<Rigidbody>();
  rider_body.set_is_kinematic(true);
  step(1);
  EXPECT_EQ(left.attached_rigidbody(), &body);
  EXPECT_EQ(right.attached_rigidbody(), &body);
  EXPECT_EQ(rider.get_component<SphereCollider>()->attached_rigidbody(), &rider_body);

  // The ray at x = 1 misses the rider, which has a radius of 0.3 around x = 0, and meets the right
  // wheel first. A hit names the child's collider but the body above it.
  const auto hit = physics().raycast({1, 10, 0}, Vec3::down());
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider, &right);
  EXPECT_EQ(hit->rigidbody, &body);
  // Overlap queries report the object that holds the collider, so the answer is the wheel and not
  // the cart.
  EXPECT_EQ(names_of(physics().overlap_sphere(left.object().position(), 0.1f)),
            std::vector<std::string>{"LeftWheel"});

  step_seconds(3.0);
  // The two wheels fall as one body and rest level, their centres half a wheel above ground.
  EXPECT_THAT(left.bounds().min().y, FloatNear(0, 0.03f));
  EXPECT_THAT(right.bounds().min().y, FloatNear(0, 0.03f));
  // The wheel centres rest at 0.5 and the root sits 0.5 above them, hence 1.0.
  EXPECT_THAT(root.position().y, FloatNear(1.0f, 0.03f));
  EXPECT_THAT(left.object().position().y, FloatNear(0.5f, 0.03f));
}

TEST_F(PhysicsTest, ColliderWithoutBodyIsStaticAndJoinsABodyAddedLater) {
  BoxCollider& crate = add_box("Crate", {0, 3, 0}, {1, 1, 1});
  step_seconds(0.5);
  EXPECT_EQ(crate.object().position(), Vec3(0, 3, 0));
  EXPECT_EQ(crate.attached_rigidbody(), nullptr);
  // The existing collider has to move from the static world to the new body without being created
  // again.
  Rigidbody& body = crate.object().add_component<Rigidbody>();
  step_seconds(0.5);
  EXPECT_EQ(crate.attached_rigidbody(), &body);
  EXPECT_LT(crate.object().position().y, 2.0f);
  // Without its body it is static again and stays put.
  crate.object().engine().destroy(body);
  // Lets the removal take effect before the position is recorded; the crate was falling until
  // then.
  step(1);
  const Vec3 at = crate.object().position();
  step_seconds(0.5);
  EXPECT_EQ(crate.object().position(), at);
  EXPECT_EQ(crate.attached_rigidbody(), nullptr);
}

TEST_F(PhysicsTest, GravityAndDetectCollisionSwitches) {
  add_ground(0);
  Rigidbody& floating = add_sphere_body("Floating", {0, 2, 0});
  floating.set_use_gravity(false);
  Rigidbody& ghost = add_sphere_body("Ghost", {3, 2, 0});
  // Only contacts are switched off. Gravity still acts, and 1.5 seconds of free fall from 2 end
  // near -9, far below the ground.
  ghost.set_detect_collisions(false);
  step_seconds(1.5);
  EXPECT_EQ(floating.object().position(), Vec3(0, 2, 0));
  EXPECT_LT(ghost.object().position().y, -2.0f) << "it falls through the ground";
  physics().set_gravity({0, 0, 0});
  // The body now accepts gravity, but the world's gravity is zero, so it must stay exactly where
  // it was.
  floating.set_use_gravity(true);
  step_seconds(0.5);
  EXPECT_EQ(floating.object().position(), Vec3(0, 2, 0));
}

// Positions of a small pile after a few seconds.
std::vector<Vec3> run_pile(Engine& world) {
  // The ground box is 1 thick and centred at -0.5, so its top lies at y = 0.
  SceneObject& ground = world.create_object("Ground");
  ground.set_position({0, -0.5f, 0});
  ground.add_component<BoxCollider>().set_size({20, 1, 20});
  std::vector<Rigidbody*> bodies;
  for (int i = 0; i < 6; ++i) {
    SceneObject& o = world.create_object("Box" + std::to_string(i));
    // Every second box is shifted by 0.3 and each one above the first is turned further, so they
    // land askew on one another. Such a pile magnifies the smallest difference between two runs.
    o.set_position({0.3f * static_cast<float>(i % 2), 1.0f + 1.1f * static_cast<float>(i), 0});
    o.set_euler_angles({0, 10.0f * static_cast<float>(i), 5});
    o.add_component<BoxCollider>();
    bodies.push_back(&o.add_component<Rigidbody>());
  }
  world.run_seconds(3);
  std::vector<Vec3> out;
  // Positions are copied out while the world still exists, so the first result survives the remake
  // that destroys the bodies.
  for (Rigidbody* b : bodies)
    out.push_back(b->object().position());
  return out;
}

TEST_F(PhysicsTest, SameInputsGiveTheSameResultsRunAfterRun) {
  const std::vector<Vec3> first = run_pile(world());
  // A fresh engine keeps contacts or other state of the first pile from reaching the second.
  remake({});
  const std::vector<Vec3> second = run_pile(world());
  ASSERT_EQ(first.size(), second.size());
  // Compared exactly, without a tolerance: the simulation has to repeat bit for bit, not just come
  // close.
  for (size_t i = 0; i < first.size(); ++i)
    EXPECT_EQ(first[i], second[i]) << "box " << i;
}

TEST_F(PhysicsTest, WithoutPhysicsInstalledBodiesLogOnceAndDoNothing) {
  // Replaces the fixture's engine with one that has no physics installed.
  make_engine({});
  SceneObject& o = world().create_object("Lonely");
  o.set_position({0, 5, 0});
  o.add_component<SphereCollider>();
  Rigidbody& body = o.add_component<Rigidbody>();
  body.set_velocity({1, 0, 0});
  body.add_force({0, 100, 0});
  step_seconds(0.5);
  EXPECT_EQ(o.position(), Vec3(0, 5, 0));
  // Creating the body, setting its velocity, adding a force and half a second of steps must
  // together produce a single message, not one per call or frame.
  EXPECT_EQ(log().count("physics is not installed"), 1);
}

}  // namespace
}  // namespace physics_testing

namespace {

class FrictionTest : public physics_testing::PhysicsTest {};

TEST_F(FrictionTest, AFrictionlessCapsuleKeepsTheSpeedItIsGivenWhileAGrippingOneSlows) {
  add_ground();
  engine::Rigidbody& slider = add_capsule_body("Slider", {0, 0, 0});
  // Placed 5 apart in z, so the two capsules slide side by side without touching.
  engine::Rigidbody& gripper = add_capsule_body("Gripper", {0, 0, 5});
  for (engine::Rigidbody* b : {&slider, &gripper}) {
    // An upright capsule cannot tip or roll, so only friction decides how its speed changes.
    b->set_constraints(engine::RigidbodyConstraints::kFreezeRotation);
  }
  slider.object().get_component<engine::CapsuleCollider>()->set_friction(0);
  // Both capsules come to rest on the ground first, so contact is established before they are
  // given their speed.
  step(30);  // settle
  slider.set_velocity({3, 0, 0});
  gripper.set_velocity({3, 0, 0});
  step(30);
  // The narrow tolerance also rules out any noticeable damping by the body itself, so the
  // gripper's loss of speed comes from friction.
  EXPECT_NEAR(slider.velocity().x, 3, 1e-3);
  EXPECT_LT(gripper.velocity().x, 2);
}

}  // namespace
