// The 2D layer for UI colliders: ray cast, distances, gravity.

#include <gmock/gmock.h>

#include "engine/physics/box_collider_2d.h"
#include "engine/physics/circle_collider_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "physics_fixture.h"

namespace physics_testing {
namespace {

using namespace engine;
using ::testing::FloatNear;

// Places 2D box and circle colliders on scene objects and checks ray casts, shape distances and
// falling against values worked out by hand. The helpers create an object, set its position and
// layer, and return the new collider, so a test can later move or scale it through object(). Sizes
// are full widths, so a box of width 2 reaches 1 to each side of its centre. Only the gravity test
// needs stepping; the others query straight after placing or moving the colliders.
class Physics2DTest : public PhysicsTest {
 protected:
  BoxCollider2D& box(const std::string& name, Vec3 at, Vec2 size, int layer = 0) {
    SceneObject& o = world().create_object(name);
    o.set_position(at);
    o.set_layer(layer);
    auto& c = o.add_component<BoxCollider2D>();
    c.set_size(size);
    return c;
  }
  CircleCollider2D& circle(const std::string& name, Vec3 at, float radius, int layer = 0) {
    SceneObject& o = world().create_object(name);
    o.set_position(at);
    o.set_layer(layer);
    auto& c = o.add_component<CircleCollider2D>();
    c.set_radius(radius);
    return c;
  }
  Physics2D& p2d() { return physics().physics_2d(); }
};

TEST_F(Physics2DTest, TheRayCastFindsTheNearestColliderOnTheMaskedLayers) {
  box("Near", {3, 0, 0}, {1, 2}, 5);
  circle("Far", {8, 0, 0}, 1, 6);
  // The direction has length 2, yet the distance is in world units: the near box's left edge is at
  // 3 - 0.5 = 2.5. A length of 2.4 therefore falls just short of it.
  auto hit = p2d().raycast({0, 0}, {2, 0});
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider->object().name(), "Near");
  EXPECT_THAT(hit->distance, FloatNear(2.5f, 1e-5f));
  EXPECT_EQ(hit->normal, Vec2(-1, 0));
  hit = p2d().raycast({0, 0}, {1, 0}, 100, LayerMask::of(6));
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider->object().name(), "Far");
  EXPECT_THAT(hit->point.x, FloatNear(7, 1e-5f));
  EXPECT_FALSE(p2d().raycast({0, 0}, {1, 0}, 2.4f)) << "too short";
  EXPECT_FALSE(p2d().raycast({0, 0}, {-1, 0})) << "wrong way";
  EXPECT_FALSE(p2d().raycast({0, 5}, {1, 0})) << "passes above";
  hit = p2d().raycast({3, 0.5f}, {0, 1});
  ASSERT_TRUE(hit) << "from inside";
  EXPECT_EQ(hit->distance, 0);
}

TEST_F(Physics2DTest, SignedDistancesBetweenShapesAreNegativeWhenTheyOverlap) {
  BoxCollider2D& centre = box("Centre", {0, 0, 0}, {2, 2});
  BoxCollider2D& button = box("Button", {5, 0, 0}, {2, 2});
  CircleCollider2D& dot = circle("Dot", {0, 4, 0}, 1);
  EXPECT_THAT(button.distance_to(centre), FloatNear(3, 1e-5f));
  EXPECT_THAT(centre.distance_to(dot), FloatNear(2, 1e-5f));
  EXPECT_THAT(dot.distance_to(centre), FloatNear(2, 1e-5f));
  button.object().set_position({1.5f, 0, 0});
  // The half widths add up to 2 and the centres are 1.5 apart, so the overlap of 0.5 comes back as
  // -0.5.
  EXPECT_THAT(button.distance_to(centre), FloatNear(-0.5f, 1e-5f));
  button.object().set_position({4, 4, 0});
  EXPECT_THAT(button.distance_to(centre), FloatNear(std::sqrt(8.0f), 1e-5f)) << "corner to corner";
  button.object().set_local_scale({2, 1, 1});
  // At (4, 4) the gap was 2 on both axes, giving the root of 8. Doubling the button's width brings
  // its side 1 closer, so the gaps become 1 and 2, giving the root of 5.
  EXPECT_THAT(button.distance_to(centre), FloatNear(std::sqrt(5.0f), 1e-5f)) << "scaled wider";
}

TEST_F(Physics2DTest, DynamicBodiesFallUnderThe2DGravityUnlessItIsZero) {
  SceneObject& o = world().create_object("Button");
  o.set_position({1, 10, 3});
  auto& body = o.add_component<Rigidbody2D>();
  o.add_component<BoxCollider2D>();
  step_seconds(1);
  EXPECT_LT(o.position().y, 7.0f);
  EXPECT_EQ(o.position().x, 1.0f);
  EXPECT_EQ(o.position().z, 3.0f);
  p2d().set_gravity({0, 0});
  // The body is already falling, and zero gravity alone would leave it at that speed, so the
  // velocity has to be cleared as well.
  body.set_velocity({0, 0});
  const Vec3 at = o.position();
  step_seconds(1);
  EXPECT_EQ(o.position(), at) << "with zero 2D gravity the bodies stay where they are";
  // Removing the body and collider at run time takes them out of the 2D world.
  world().destroy(*o.get_component<BoxCollider2D>());
  // The ray runs at the height where the body stopped, so it would hit the collider if that were
  // still in the 2D world.
  EXPECT_FALSE(p2d().raycast({-5, at.y}, {1, 0}));
}

}  // namespace
}  // namespace physics_testing
