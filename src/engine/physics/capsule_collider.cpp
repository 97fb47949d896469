/*
 * Describes a capsule to the shared collider code by radius, height and axis. Each setter skips
 * equal values and otherwise stores first and then calls shape_changed(), so that whatever reads
 * shape() from there on sees the new value.
 */
#include "engine/physics/capsule_collider.h"

namespace engine {

void CapsuleCollider::bind(TypeBuilder<CapsuleCollider>& type) {
  type.field("radius", &CapsuleCollider::radius_, "radius of the caps and the cylinder")
      .field("height", &CapsuleCollider::height_, "full length along the axis, caps included")
      .field("axis", &CapsuleCollider::axis_, "the long axis: X, Y or Z of the object");
}

void CapsuleCollider::set_radius(float radius) {
  if (radius_ == radius) return;
  radius_ = radius;
  shape_changed();
}

void CapsuleCollider::set_height(float height) {
  if (height_ == height) return;
  height_ = height;
  shape_changed();
}

void CapsuleCollider::set_axis(ColliderAxis axis) {
  if (axis_ == axis) return;
  axis_ = axis;
  shape_changed();
}

// Passes the values on unscaled and unclamped; a height below twice the radius goes through as it
// is.
ColliderShape CapsuleCollider::shape() const {
  ColliderShape s;
  s.kind = ColliderShape::Kind::kCapsule;
  s.radius = radius_;
  s.height = height_;
  s.axis = axis_;
  return s;
}

}  // namespace engine
