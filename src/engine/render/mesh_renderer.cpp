/*
 * Places a primitive mesh in the world and keeps its world box between calls. The box is rebuilt
 * when the object's change count, the mesh kind, center or size differs from what it was built
 * with.
 */
#include "engine/render/mesh_renderer.h"

#include <cstring>

#include "engine/core/scene_object.h"

namespace engine {

void MeshRenderer::bind(TypeBuilder<MeshRenderer>& type) {
  type.field("mesh", &MeshRenderer::mesh, "Box, Plane, Quad, Sphere, Capsule or Cylinder")
      .field("material", &MeshRenderer::material)
      .field("center", &MeshRenderer::center, "mesh offset from the object, in its space")
      .field("size", &MeshRenderer::size, "mesh scale, not inherited by children")
      .field("lit", &MeshRenderer::lit);
}

// Size applies first and does not scale center: with size 2 and center y 1, a box's top goes from
// 0.5 to 0.5 * 2 + 1 = 2 in object space.
Mat4 MeshRenderer::mesh_to_world() const {
  return object().local_to_world() * Mat4::trs(center, Quat::identity(), size);
}

RenderBounds MeshRenderer::world_bounds() const {
  const SceneObject& o = object();
  auto same = [](Vec3 a, Vec3 b) { return std::memcmp(&a, &b, sizeof a) == 0; };
  if (kept_.valid && kept_.world_changes == o.world_changes() && kept_.mesh == mesh &&
      same(kept_.center, center) && same(kept_.size, size)) {
    return kept_.bounds;
  }
  kept_.bounds = primitive_bounds(mesh).transformed(mesh_to_world());
  // Read after local_to_world(), which keeps the matrix: any later change moves the count on.
  kept_.world_changes = o.world_changes();
  kept_.mesh = mesh;
  kept_.center = center;
  kept_.size = size;
  kept_.valid = true;
  return kept_.bounds;
}

}  // namespace engine
