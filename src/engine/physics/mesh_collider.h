#pragma once
// A collider made of triangles. A concave mesh is for static scenery (no body, or a kinematic
// one); a mesh on a moving body is simulated as its convex hull, so mark such meshes convex.

#include <vector>

#include "engine/physics/collider.h"

namespace engine {

class MeshCollider : public Collider {
 public:
  using RegisteredBase = Collider;
  static constexpr std::string_view kTypeName = "MeshCollider";
  static void bind(TypeBuilder<MeshCollider>& type);

  // Three vertex indices per triangle; indices outside `vertices` drop their triangle.
  void set_mesh(std::vector<Vec3> vertices, std::vector<int> triangles);
  const std::vector<Vec3>& vertices() const { return vertices_; }
  const std::vector<int>& triangles() const { return triangles_; }
  bool convex() const { return convex_; }
  void set_convex(bool convex);
  ColliderShape shape() const override;

 private:
  std::vector<Vec3> vertices_;
  std::vector<int> triangles_;
  bool convex_ = false;
};

}  // namespace engine
