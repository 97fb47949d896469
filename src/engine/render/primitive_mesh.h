#pragma once
// The primitive meshes that the content is built from, in local units:
//   box      1 x 1 x 1, centred
//   plane    1 x 1 on x and z, facing +y (scale it to size a floor)
//   quad     1 x 1 on x and y, facing -z (towards a camera that looks along +z)
//   sphere   diameter 1
//   capsule  height 2, diameter 1, along y
//   cylinder height 2, diameter 1, along y
// The geometry is generated once per kind and detail and shared.

#include <cstdint>
#include <vector>

#include "engine/core/math.h"

namespace engine {

enum class MeshKind { kBox, kPlane, kQuad, kSphere, kCapsule, kCylinder };
constexpr int kMeshKindCount = 6;

struct MeshVertex {
  Vec3 position;
  Vec3 normal;
  Vec2 uv;
};

struct MeshData {
  std::vector<MeshVertex> vertices;
  std::vector<uint32_t> indices;  // triangles
};

// An axis-aligned box; empty until something is added.
struct RenderBounds {
  Vec3 min{0, 0, 0};
  Vec3 max{0, 0, 0};
  bool empty = true;

  void add(Vec3 p);
  Vec3 center() const { return (min + max) * 0.5f; }
  Vec3 size() const { return max - min; }
  // The box around this one after `m` (corners transformed).
  RenderBounds transformed(const Mat4& m) const;
};

// How finely the round kinds are stepped: in full for props, colliders and anything seen large,
// lighter for the parts of figures, which a crowd draws by the hundred. Both fill the same
// bounds; boxes, planes and quads are the same at either.
enum class MeshDetail { kFull, kFigure };

const MeshData& primitive_mesh(MeshKind kind, MeshDetail detail = MeshDetail::kFull);
RenderBounds primitive_bounds(MeshKind kind);

}  // namespace engine
