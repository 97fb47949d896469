/*
 * Hands the box's full size to the shared collider code as a shape description; setting an equal
 * size returns early, without reporting a change.
 */
#include "engine/physics/box_collider.h"

namespace engine {

void BoxCollider::bind(TypeBuilder<BoxCollider>& type) {
  type.field("size", &BoxCollider::size_, "full size along the object's axes");
}

void BoxCollider::set_size(Vec3 size) {
  if (size_ == size) return;
  size_ = size;
  shape_changed();
}

ColliderShape BoxCollider::shape() const {
  ColliderShape s;
  s.kind = ColliderShape::Kind::kBox;
  s.size = size_;
  return s;
}

}  // namespace engine
