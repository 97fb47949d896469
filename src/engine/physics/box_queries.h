#pragma once
// Private to the physics layer: exact answers for queries against a box. Bullet meets a ray
// with a convex shape by a sub-simplex convex cast, which is approximate: on the streets' long
// ground box its hits lay up to 5 mm off the face and now and then it missed the box
// altogether (an enemy then saw a drop in the middle of the street and stood still).

#include <btBulletDynamicsCommon.h>

#include <optional>

namespace engine::physics_detail {

// Where the ray from..to enters the box shape placed at `box_pose` (its full extents, margin
// included): the fraction of the way and the face's outward normal in world space. A ray that
// starts inside does not enter it, as with Bullet's ray test.
struct BoxEntry {
  btScalar fraction;
  btVector3 normal;
};
std::optional<BoxEntry> ray_box_entry(const btVector3& from, const btVector3& to,
                                      const btBoxShape& box, const btTransform& box_pose);

}  // namespace engine::physics_detail
