// Ray casts and overlap queries: layer masks, triggers, hit details.

#include <gmock/gmock.h>

#include <cmath>

#include "physics_fixture.h"
#include "support/case_names.h"

namespace physics_testing {
namespace {

using namespace engine;
using ::testing::ElementsAre;
using ::testing::FloatNear;
using ::testing::IsEmpty;

// Three boxes in a row along x on three layers, and a trigger box on a fourth.
class LayeredQueries : public PhysicsTest {
 protected:
  LayeredQueries() {
    remake(game_assets());
    player = add_layered("PlayerBox", {0, 1, 0}, "Player");
    enemy = add_layered("EnemyBox", {2, 1, 0}, "Enemy");
    wall = add_layered("WallBox", {4, 1, 0}, "Environment");
    zone = add_layered("Zone", {6, 1, 0}, "Default");
    zone->set_is_trigger(true);
  }
  BoxCollider* add_layered(const std::string& name, Vec3 at, const std::string& layer) {
    BoxCollider& box = add_box(name, at, {1, 1, 1});
    box.object().set_layer(world().layers().layer_by_name(layer));
    return &box;
  }
  LayerMask mask(std::initializer_list<std::string_view> names) {
    return physics().layer_mask(names);
  }
  BoxCollider *player, *enemy, *wall, *zone;
};

struct MaskCase {
  const char* name;
  std::vector<std::string_view> layers;
  std::vector<std::string> overlapped;  // by a box over the whole row
  std::string first_ray_hit;            // by a ray along +x from the left
};

class MaskedQueries : public LayeredQueries, public ::testing::WithParamInterface<MaskCase> {};

TEST_P(MaskedQueries, OverlapsAndRaysSeeOnlyTheMaskedLayers) {
  const MaskCase& c = GetParam();
  LayerMask m;
  for (auto name : c.layers)
    m = m | LayerMask::of(physics().layer_by_name(name));
  EXPECT_EQ(names_of(physics().overlap_box({3, 1, 0}, {5, 1, 1}, Quat::identity(), m)),
            c.overlapped);
  const auto hit = physics().raycast({-5, 1, 0}, Vec3::right(), 100, m);
  EXPECT_EQ(hit ? hit->collider->object().name() : std::string("none"), c.first_ray_hit);
  std::vector<std::string> all;
  for (const RaycastHit& h : physics().raycast_all({-5, 1, 0}, Vec3::right(), 100, m)) {
    all.push_back(h.collider->object().name());
  }
  std::vector<std::string> sorted_all = all;
  std::sort(sorted_all.begin(), sorted_all.end());
  EXPECT_EQ(sorted_all, c.overlapped) << "raycast_all meets the same colliders";
  if (!all.empty()) {
    EXPECT_EQ(all.front(), c.first_ray_hit) << "nearest first";
  }
}

INSTANTIATE_TEST_SUITE_P(
    Masks, MaskedQueries,
    ::testing::Values(
        MaskCase{"Enemy", {"Enemy"}, {"EnemyBox"}, "EnemyBox"},
        MaskCase{
            "EnemyAndEnvironment", {"Enemy", "Environment"}, {"EnemyBox", "WallBox"}, "EnemyBox"},
        MaskCase{"Environment", {"Environment"}, {"WallBox"}, "WallBox"},
        MaskCase{"PlayerAndDefault", {"Player", "Default"}, {"PlayerBox", "Zone"}, "PlayerBox"},
        MaskCase{"EmptyLayer", {"FireLayer"}, {}, "none"},
        MaskCase{"All",
                 {"Player", "Enemy", "Environment", "Default"},
                 {"EnemyBox", "PlayerBox", "WallBox", "Zone"},
                 "PlayerBox"}),
    testing_support::NameCase());

TEST_F(LayeredQueries, TriggersAreFoundByDefaultAndLeftOutOnRequest) {
  const Vec3 at = zone->object().position();
  EXPECT_THAT(names_of(physics().overlap_sphere(at, 0.2f)), ElementsAre("Zone"));
  EXPECT_THAT(physics().overlap_sphere(at, 0.2f, LayerMask::everything(), QueryTriggers::kIgnore),
              IsEmpty());
  EXPECT_TRUE(physics().raycast({6, 5, 0}, Vec3::down()));
  EXPECT_FALSE(physics().raycast({6, 5, 0}, Vec3::down(), 10, LayerMask::everything(),
                                 QueryTriggers::kIgnore));
  physics().set_queries_hit_triggers(false);
  EXPECT_THAT(physics().overlap_sphere(at, 0.2f), IsEmpty());
  EXPECT_FALSE(physics().check_sphere(at, 0.2f));
  EXPECT_THAT(names_of(physics().overlap_sphere(at, 0.2f, LayerMask::everything(),
                                                QueryTriggers::kCollide)),
              ElementsAre("Zone"));
}

TEST_F(PhysicsTest, ARayReportsPointNormalDistanceAndBodyAndRespectsItsLength) {
  add_ground(0);
  Rigidbody& body = add_sphere_body("Ball", {3, 1, 0}, 0.5f);
  body.set_is_kinematic(true);
  const auto down = physics().raycast({0, 5, 0}, {0, -2, 0});  // any length of direction
  ASSERT_TRUE(down);
  EXPECT_EQ(down->collider->object().name(), "Ground");
  EXPECT_EQ(down->rigidbody, nullptr);
  EXPECT_THAT(down->distance, FloatNear(5, 1e-3f));
  EXPECT_THAT(down->point.y, FloatNear(0, 1e-3f));
  EXPECT_THAT(down->normal.y, FloatNear(1, 1e-3f));
  EXPECT_FALSE(physics().raycast({0, 5, 0}, Vec3::down(), 4.9f)) << "too short to reach";

  const auto side = physics().raycast({0, 1, 0}, Vec3::right());
  ASSERT_TRUE(side);
  EXPECT_EQ(side->rigidbody, &body);
  EXPECT_THAT(side->point.x, FloatNear(2.5f, 1e-3f));
  EXPECT_THAT(side->normal.x, FloatNear(-1, 1e-3f));

  EXPECT_FALSE(physics().raycast({0, 1, 0}, Vec3::zero())) << "no direction, no hit";
  const auto from_inside = physics().raycast({3, 1, 0}, Vec3::right(), 10);
  EXPECT_FALSE(from_inside) << "a ray starting inside a collider does not hit it";
}

// The streets stand on one long box; an enemy looks for a drop ahead with a short ray straight
// down. Every such ray must find the ground, at its true distance, wherever it is cast.
TEST_F(PhysicsTest, ShortRaysOntoALongGroundBoxAllHitItAtTheTrueDistance) {
  add_box("Street", {0, -0.5f, 0}, {200, 1, 12});
  int missed = 0, off = 0;
  for (float x = -20; x <= 20; x += 0.0731f) {
    for (float z = -3; z <= 3; z += 0.37f) {
      const auto hit = physics().raycast({x, 0.3f, z}, Vec3::down(), 1.0f);
      if (!hit) {
        ++missed;
      } else if (std::fabs(hit->distance - 0.3f) > 1e-4f || hit->normal.y < 0.9999f) {
        ++off;
      }
    }
  }
  EXPECT_EQ(missed, 0);
  EXPECT_EQ(off, 0) << "hits away from the top face or with a tilted normal";
}

TEST_F(PhysicsTest, ARayMeetsATurnedBoxOnTheFaceItFaces) {
  // A 2x2x2 box turned 45 degrees about y: its edge points at a ray along +x.
  BoxCollider& box = add_box("Turned", {5, 1, 0}, {2, 2, 2});
  box.object().set_rotation(Quat::euler(0, 45, 0));
  const auto hit = physics().raycast({0, 1, 0.5f}, Vec3::right(), 10);
  ASSERT_TRUE(hit);
  // The faces meet the ray's line at x = 5 - sqrt(2) + 0.5 (z = 0.5 on a face at 45 degrees).
  EXPECT_THAT(hit->point.x, FloatNear(5 - std::sqrt(2.0f) + 0.5f, 1e-4f));
  EXPECT_THAT(hit->normal.x, FloatNear(-std::sqrt(0.5f), 1e-4f));
  EXPECT_THAT(std::fabs(hit->normal.z), FloatNear(std::sqrt(0.5f), 1e-4f));
  const auto every = physics().raycast_all({0, 1, 0.5f}, Vec3::right(), 10);
  ASSERT_EQ(every.size(), 1u);
  EXPECT_THAT(every.front().distance, FloatNear(hit->distance, 1e-6f));
  EXPECT_FALSE(physics().raycast({0, 1, 0.5f}, Vec3::right(), 3.5f)) << "ends short of it";
  EXPECT_FALSE(physics().raycast({5, 1, 0}, Vec3::right(), 10)) << "starts inside it";
}

TEST_F(PhysicsTest, CapsuleAndSphereChecksFindGroundOnlyWithinReach) {
  BoxCollider& ground = add_ground(0);
  ground.object().set_layer(3);
  const LayerMask ground_mask = LayerMask::of(3);
  // A standing capsule whose bottom is 0.05 above the ground touches nothing...
  EXPECT_FALSE(physics().check_capsule({0, 0.55f, 0}, {0, 1.5f, 0}, 0.5f, ground_mask));
  // ...and one that dips 0.05 into it does.
  EXPECT_TRUE(physics().check_capsule({0, 0.45f, 0}, {0, 1.5f, 0}, 0.5f, ground_mask));
  EXPECT_FALSE(physics().check_capsule({0, 0.45f, 0}, {0, 1.5f, 0}, 0.5f, LayerMask::of(4)));
  EXPECT_THAT(names_of(physics().overlap_capsule({0, 0.45f, 0}, {0, 1.5f, 0}, 0.5f)),
              ElementsAre("Ground"));
  // A lying capsule (ends side by side) works the same way.
  EXPECT_TRUE(physics().check_capsule({-1, 0.4f, 0}, {1, 0.4f, 0}, 0.5f));
  EXPECT_FALSE(physics().check_capsule({-1, 0.6f, 0}, {1, 0.6f, 0}, 0.5f));
  EXPECT_TRUE(physics().check_sphere({5, 0.3f, 5}, 0.5f));
  EXPECT_FALSE(physics().check_sphere({5, 0.7f, 5}, 0.5f));
}

TEST_F(PhysicsTest, RotatedBoxOverlapAndBoundsFollowTheShape) {
  BoxCollider& post = add_box("Post", {0, 1, 0}, {0.2f, 2, 0.2f});
  BoxCollider& beam = add_box("Beam", {3, 1, 0}, {0.2f, 0.2f, 0.2f});
  // A long thin box turned 90 degrees about z reaches along x instead of y.
  const Quat turned = Quat::euler(0, 0, 90);
  EXPECT_THAT(names_of(physics().overlap_box({2, 1, 0}, {1.5f, 0.05f, 0.05f}, Quat::identity())),
              ElementsAre("Beam"));
  EXPECT_THAT(names_of(physics().overlap_box({2, 1, 0}, {0.05f, 1.5f, 0.05f}, turned)),
              ElementsAre("Beam"));
  EXPECT_THAT(physics().overlap_box({2, 1, 0}, {0.05f, 1.5f, 0.05f}, Quat::identity()), IsEmpty());
  const ColliderBounds b = post.bounds();
  EXPECT_THAT(b.extents.y, FloatNear(1, 1e-3f));
  EXPECT_THAT(b.center.y, FloatNear(1, 1e-3f));
  // A size change made at run time is seen by the next query.
  beam.set_size({0.2f, 4, 0.2f});
  EXPECT_THAT(beam.bounds().extents.y, FloatNear(2, 1e-3f));
  EXPECT_TRUE(physics().check_sphere({3, 2.8f, 0}, 0.1f));
  // So is a disabled collider (it is gone).
  beam.set_enabled(false);
  EXPECT_FALSE(physics().check_sphere({3, 2.8f, 0}, 0.1f));
}

}  // namespace
}  // namespace physics_testing
