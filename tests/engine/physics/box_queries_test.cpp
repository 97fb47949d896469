// The closed-form box tests the queries use, held against Bullet's own general routines (GJK
// with a penetration solver for spheres and capsules) on seeded random boxes and shapes.

#include "engine/physics/box_queries.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

namespace {

using namespace engine::physics_detail;

constexpr btScalar kSlop = 1e-4f;

// Bullet's answer: the least separation of the pair, or +inf when it reports no point.
struct NearestPoint final : btCollisionWorld::ContactResultCallback {
  btScalar addSingleResult(btManifoldPoint& p, const btCollisionObjectWrapper*, int, int,
                           const btCollisionObjectWrapper*, int, int) override {
    nearest = std::min(nearest, p.getDistance());
    return 0;
  }
  btScalar nearest = INFINITY;
};

class BulletPair {
 public:
  BulletPair() : dispatcher_(&config_), world_(&dispatcher_, &broadphase_, &config_) {}

  btScalar separation(btCollisionShape& a, const btTransform& pose_a, btCollisionShape& b,
                      const btTransform& pose_b) {
    btCollisionObject oa, ob;
    oa.setCollisionShape(&a);
    oa.setWorldTransform(pose_a);
    ob.setCollisionShape(&b);
    ob.setWorldTransform(pose_b);
    NearestPoint result;
    world_.contactPairTest(&oa, &ob, result);
    return result.nearest;
  }

 private:
  btDefaultCollisionConfiguration config_;
  btCollisionDispatcher dispatcher_;
  btDbvtBroadphase broadphase_;
  btCollisionWorld world_;
};

struct Shapes {
  std::mt19937 random{20261226};
  float between(float lo, float hi) {
    return std::uniform_real_distribution<float>(lo, hi)(random);
  }
  btVector3 point(float reach) {
    return {between(-reach, reach), between(-reach, reach), between(-reach, reach)};
  }
  btQuaternion turn() {
    const btVector3 axis = point(1).normalized();
    return btQuaternion(axis, between(-3.14f, 3.14f));
  }
};

TEST(BoxQueries, SpheresAndCapsulesTouchABoxWhenBulletSaysSo) {
  BulletPair bullet;
  Shapes make;
  int compared = 0, touching = 0;
  for (int i = 0; i < 4000; ++i) {
    // Boxes from slabs to long ground boxes, turned any way; a capsule or a sphere near them.
    btBoxShape box(
        btVector3(make.between(0.05f, 3), make.between(0.05f, 1), make.between(0.05f, 30)));
    const btTransform box_pose(make.turn(), make.point(2));
    const float radius = make.between(0.05f, 0.6f);
    const bool sphere = i % 3 == 0;
    const float half_height = sphere ? 0 : make.between(0.05f, 1);
    const btTransform query_pose(make.turn(), box_pose(make.point(2.5f)));
    btSphereShape ball(radius);
    btCapsuleShape capsule(radius, 2 * half_height);
    btConvexShape& query = sphere ? static_cast<btConvexShape&>(ball) : capsule;
    const btScalar reference = bullet.separation(query, query_pose, box, box_pose);
    const bool bullet_touches = reference <= kSlop;
    // Within a hair of touching either answer is right.
    if (std::isfinite(reference) && std::fabs(reference - kSlop) < 1e-3f) continue;
    const btVector3 a = query_pose(btVector3(0, -half_height, 0));
    const btVector3 b = query_pose(btVector3(0, half_height, 0));
    EXPECT_EQ(swept_sphere_box_separation(a, b, radius, box, box_pose) <= kSlop, bullet_touches)
        << "case " << i << ": Bullet's separation " << reference;
    ++compared;
    touching += bullet_touches;
  }
  // The table must hold both answers in numbers, or it shows nothing.
  EXPECT_GT(compared, 3500);
  EXPECT_GT(touching, 800);
  EXPECT_GT(compared - touching, 800);
}

TEST(BoxQueries, SegmentDistanceToABoxIsTheLeastOverTheSegment) {
  Shapes make;
  const btVector3 half(1, 0.5f, 2);
  for (int i = 0; i < 500; ++i) {
    const btVector3 a = make.point(4), b = make.point(4);
    double least = INFINITY;
    for (int k = 0; k <= 2000; ++k) {
      const btVector3 p = a.lerp(b, static_cast<btScalar>(k) / 2000);
      btVector3 out(0, 0, 0);
      for (int axis = 0; axis < 3; ++axis)
        out[axis] = std::max(std::fabs(p[axis]) - half[axis], btScalar(0));
      least = std::min(least, static_cast<double>(out.length2()));
    }
    const double exact = segment_box_distance_sq(a, b, half);
    EXPECT_LE(exact, least * (1 + 1e-5) + 1e-9) << "case " << i;  // float samples
    EXPECT_NEAR(std::sqrt(exact), std::sqrt(least), 5e-3) << "case " << i;
  }
}

}  // namespace
