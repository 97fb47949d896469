#pragma once
// Draws one primitive mesh with a material. `center` and `size` place the mesh relative to the
// object without scaling its children, so a bone object sits at its joint and its limb mesh
// hangs off it (see mannequin_builder.h).

#include "engine/render/material.h"
#include "engine/render/renderer.h"

namespace engine {

class MeshRenderer : public Renderer {
 public:
  static constexpr std::string_view kTypeName = "MeshRenderer";
  static void bind(TypeBuilder<MeshRenderer>& type);

  MeshKind mesh = MeshKind::kBox;
  Material material;
  Vec3 center{0, 0, 0};
  Vec3 size{1, 1, 1};
  // Lit by the directional light; unlit meshes show their colour as it is (signs, glow).
  bool lit = true;

  // Object space to world space of the mesh itself (object transform, then center and size).
  Mat4 mesh_to_world() const;
  // Kept until the object's world transform or the mesh's own placement changes.
  RenderBounds world_bounds() const override;

 private:
  struct KeptBounds {
    RenderBounds bounds;
    uint32_t world_changes = 0;
    MeshKind mesh = MeshKind::kBox;
    Vec3 center, size;
    bool valid = false;
  };
  mutable KeptBounds kept_;
};

}  // namespace engine
