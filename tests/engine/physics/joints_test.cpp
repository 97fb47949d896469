// Spring and character joints added and removed at run time.

#include <gmock/gmock.h>

#include "engine/physics/character_joint.h"
#include "engine/physics/spring_joint.h"
#include "physics_fixture.h"

namespace physics_testing {
namespace {

using namespace engine;
using ::testing::FloatNear;

// Adds joints to bodies while the world is live, steps it, and judges each joint by where the
// bodies settle. A joint acts on the Rigidbody of its own object and ties it either to a connected
// body or to a fixed point in the world. Most tests then destroy the joint or the connected body
// and step again, since the freed body's motion shows whether the constraint has really gone.
TEST_F(PhysicsTest, ASpringJointPullsTheBodyBackWithinItsMaximumDistance) {
  Rigidbody& body = add_sphere_body("Hook", {6, 5, 0}, 0.3f);
  body.set_use_gravity(false);
  auto& spring = body.object().add_component<SpringJoint>();
  spring.set_auto_configure_connected_anchor(false);
  spring.set_connected_anchor({0, 5, 0});  // a point in the world
  // The hook starts 6 units from the anchor, 4 beyond this limit, so the spring pulls from the
  // first step.
  spring.set_max_distance(2);
  spring.set_min_distance(0);
  spring.set_spring(20);
  spring.set_damper(5);
  step_seconds(0.5);
  EXPECT_LT(body.object().position().x, 5.5f);
  EXPECT_LT(body.velocity().x, 0.0f) << "pulled towards the anchor";
  step_seconds(4);
  const float d = Vec3::distance(body.object().position(), {0, 5, 0});
  EXPECT_LT(d, 2.1f) << "it stays within the maximum distance";

  // Within the limits there is no force at all.
  body.set_position({0, 5, 1});
  // At 1 unit from the anchor the body is between the limits of 0 and 2. Its old speed is cleared
  // so that any movement must come from the joint, which is why exact equality can be asked for.
  body.set_velocity(Vec3::zero());
  step_seconds(0.5);
  EXPECT_EQ(body.object().position(), Vec3(0, 5, 1));

  // Removed at run time, the body flies free.
  world().destroy(spring);
  body.set_position({6, 5, 0});
  body.set_velocity({1, 0, 0});
  step_seconds(1);
  // Free flight at speed 1 ends near x 7. A spring still in place would have pulled the body back
  // towards the anchor.
  EXPECT_GT(body.object().position().x, 6.5f);
}

TEST_F(PhysicsTest, ASpringJointPushesOutBelowItsMinimumAndTiesTwoBodies) {
  Rigidbody& a = add_sphere_body("A", {0, 5, 0}, 0.3f);
  Rigidbody& b = add_sphere_body("B", {1, 5, 0}, 0.3f);
  a.set_use_gravity(false);
  b.set_use_gravity(false);
  auto& spring = a.object().add_component<SpringJoint>();
  spring.set_connected_body(&b);
  spring.set_auto_configure_connected_anchor(false);
  // With a connected body set, this point is relative to that body, so zero means its centre.
  spring.set_connected_anchor(Vec3::zero());
  spring.set_min_distance(3);
  spring.set_max_distance(4);
  spring.set_spring(30);
  spring.set_damper(8);
  step_seconds(4);
  const float d = Vec3::distance(a.object().position(), b.object().position());
  // The pair starts 1 apart and is pushed only until the distance reaches 3; between 3 and 4
  // nothing acts, so the damped motion ends near the lower limit.
  EXPECT_THAT(d, FloatNear(3, 0.15f));
  EXPECT_LT(a.object().position().x, 0.0f) << "both bodies move apart";
  EXPECT_GT(b.object().position().x, 1.0f);
}

TEST_F(PhysicsTest, ACharacterJointKeepsARagdollBoneOnItsParent) {
  Rigidbody& torso = add_capsule_body("Torso", {0, 4, 0}, 0.3f, 1.0f);
  torso.set_is_kinematic(true);
  Rigidbody& arm = add_capsule_body("Arm", {0.3f, 3.0f, 0}, 0.1f, 1.0f);
  auto& joint = arm.object().add_component<CharacterJoint>();
  joint.set_connected_body(&torso);
  joint.set_anchor({0, 1, 0});  // the top of the arm, at the torso's side
  arm.set_velocity({0, 0, 3});  // a kick sideways
  step_seconds(2);
  // The arm's origin starts at y 3, so its anchor at local y 1 begins at (0.3, 4, 0). The torso is
  // kinematic and does not move, so that world point must hold however the arm swings.
  const Vec3 top = arm.object().transform_point({0, 1, 0});
  EXPECT_THAT(Vec3::distance(top, {0.3f, 4, 0}), FloatNear(0, 0.05f)) << "the anchor stays put";
  EXPECT_LT(arm.object().position().y, 3.5f) << "it hangs below the anchor";

  // Disconnected and destroyed at run time, the arm drops.
  world().destroy(joint);
  step_seconds(1);
  EXPECT_LT(arm.object().position().y, -1.0f);
}

TEST_F(PhysicsTest, AJointWithoutABodyLogsOnceAndDoesNothing) {
  SceneObject& o = world().create_object("NoBody");
  o.add_component<SpringJoint>();
  step_seconds(0.2);
  // Several steps run in 0.2 s, so a count of 1 shows that the message is not repeated on each of
  // them.
  EXPECT_EQ(log().count("needs an enabled Rigidbody"), 1);
}

TEST_F(PhysicsTest, DestroyingAConnectedBodyReleasesTheJoint) {
  Rigidbody& anchor = add_sphere_body("Anchor", {0, 5, 0}, 0.3f);
  anchor.set_is_kinematic(true);
  Rigidbody& bob = add_sphere_body("Bob", {0, 4, 0}, 0.3f);
  auto& joint = bob.object().add_component<CharacterJoint>();
  joint.set_connected_body(&anchor);
  joint.set_anchor({0, 1, 0});
  step_seconds(0.5);
  EXPECT_THAT(bob.object().position().y, FloatNear(4, 0.05f));
  world().destroy(anchor.object());
  step_seconds(1);
  EXPECT_LT(bob.object().position().y, 0.0f);
  // The joint component outlives the body it pointed to and must then read null, not keep a stale
  // pointer.
  EXPECT_EQ(joint.connected_body(), nullptr);
}

}  // namespace
}  // namespace physics_testing
