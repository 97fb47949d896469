/*
 * Describes a sphere to the collider base class, which is told through shape_changed when the
 * radius really changes.
 */
#include "engine/physics/sphere_collider.h"

namespace engine {

void SphereCollider::bind(TypeBuilder<SphereCollider>& type) {
  type.field("radius", &SphereCollider::radius_, "radius before the object's scale");
}

void SphereCollider::set_radius(float radius) {
  if (radius_ == radius) return;
  radius_ = radius;
  shape_changed();
}

ColliderShape SphereCollider::shape() const {
  ColliderShape s;
  s.kind = ColliderShape::Kind::kSphere;
  s.radius = radius_;
  return s;
}

}  // namespace engine
