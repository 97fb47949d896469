#include "engine/render/mesh_renderer.h"

#include "engine/core/scene_object.h"

namespace engine {

void MeshRenderer::bind(TypeBuilder<MeshRenderer>& type) {
  type.field("mesh", &MeshRenderer::mesh, "Box, Plane, Quad, Sphere, Capsule or Cylinder")
      .field("material", &MeshRenderer::material)
      .field("center", &MeshRenderer::center, "mesh offset from the object, in its space")
      .field("size", &MeshRenderer::size, "mesh scale, not inherited by children")
      .field("lit", &MeshRenderer::lit);
}

Mat4 MeshRenderer::mesh_to_world() const {
  return object().local_to_world() * Mat4::trs(center, Quat::identity(), size);
}

RenderBounds MeshRenderer::world_bounds() const {
  return primitive_bounds(mesh).transformed(mesh_to_world());
}

}  // namespace engine
