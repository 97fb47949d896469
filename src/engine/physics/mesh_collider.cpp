/*
 * Stores a triangle mesh and lends it to the shared collider code by pointer. New geometry is
 * always reported as a change, without comparing it to the old; the convex switch is reported only
 * when it flips.
 */
#include "engine/physics/mesh_collider.h"

namespace engine {

void MeshCollider::bind(TypeBuilder<MeshCollider>& type) {
  type.field("vertices", &MeshCollider::vertices_, "mesh vertices, object space")
      .field("triangles", &MeshCollider::triangles_, "three vertex indices per triangle")
      .field("convex", &MeshCollider::convex_, "collide as the convex hull of the vertices");
}

void MeshCollider::set_mesh(std::vector<Vec3> vertices, std::vector<int> triangles) {
  vertices_ = std::move(vertices);
  triangles_ = std::move(triangles);
  shape_changed();
}

void MeshCollider::set_convex(bool convex) {
  if (convex_ == convex) return;
  convex_ = convex;
  shape_changed();
}

ColliderShape MeshCollider::shape() const {
  ColliderShape s;
  s.kind = ColliderShape::Kind::kMesh;
  // Points into this collider's own vectors, so the description must not outlive the collider, and
  // set_mesh() changes what it refers to.
  s.vertices = &vertices_;
  s.triangles = &triangles_;
  s.convex = convex_;
  return s;
}

}  // namespace engine
