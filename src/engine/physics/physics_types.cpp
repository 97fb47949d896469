/*
 * Holds the point test of ColliderBounds and the one function that makes the physics enums and
 * components known to a type registry by name. Shared bases are entered as structs, ahead of the
 * concrete types.
 */
#include "engine/physics/physics_types.h"

#include "engine/core/type_registry.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/character_joint.h"
#include "engine/physics/circle_collider_2d.h"
#include "engine/physics/mesh_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/physics/sphere_collider.h"
#include "engine/physics/spring_joint.h"

namespace engine {

// Faces count as inside: with centre 0 and extents 1, x = 1 is contained and x = 1.001 is not. A
// negative extent puts lo above hi, so nothing is contained.
bool ColliderBounds::contains(Vec3 p) const {
  const Vec3 lo = min(), hi = max();
  return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y && p.z >= lo.z && p.z <= hi.z;
}

void register_physics_types(TypeRegistry& registry) {
  registry.add_enum<ColliderAxis>(
      "ColliderAxis", {{"X", ColliderAxis::kX}, {"Y", ColliderAxis::kY}, {"Z", ColliderAxis::kZ}});
  registry.add_enum<BodyType2D>("BodyType2D", {{"Dynamic", BodyType2D::kDynamic},
                                               {"Kinematic", BodyType2D::kKinematic},
                                               {"Static", BodyType2D::kStatic}});
  registry.add<Rigidbody>();
  // The abstract bases hold the shared fields; they are found by name but never created.
  registry.add_struct<Collider>();
  registry.add<BoxCollider>();
  registry.add<SphereCollider>();
  registry.add<CapsuleCollider>();
  registry.add<MeshCollider>();
  registry.add_struct<Joint>();
  registry.add<SpringJoint>();
  registry.add<CharacterJoint>();
  registry.add_struct<Collider2D>();
  registry.add<BoxCollider2D>();
  registry.add<CircleCollider2D>();
  registry.add<Rigidbody2D>();
}

}  // namespace engine
