#pragma once
// Private to the physics layer: exact answers for queries against a box. Bullet meets a ray
// with a convex shape by a sub-simplex convex cast, which is approximate: on the streets' long
// ground box its hits lay up to 5 mm off the face and now and then it missed the box
// altogether (an enemy then saw a drop in the middle of the street and stood still). A sphere
// or capsule against a box Bullet answers by GJK and a penetration solver, at about ten times
// the cost of the closed form here; the queries take the closed form except within a hair of
// touching, where GJK's answer is kept so that a query agrees with the contacts the physics
// step finds for the same shapes.

#include <btBulletDynamicsCommon.h>

#include <optional>

namespace engine::physics_detail {

// Squared distance from the segment a-b to the box [-half, half], both in the box's frame.
double segment_box_distance_sq(const btVector3& a, const btVector3& b, const btVector3& half);

// How far a sphere swept along a-b (a capsule; a sphere when a == b) of this radius lies from
// the box shape placed at `box_pose`; negative when they overlap (by no particular depth). As in
// Bullet's own test, the box is its core rounded by its collision margin.
double swept_sphere_box_separation(const btVector3& a, const btVector3& b, btScalar radius,
                                   const btBoxShape& box, const btTransform& box_pose);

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
