// The primitive meshes at both details: the vertices fill the kind's bounds, and every triangle
// has an area and winds counter-clockwise about the way it faces (the renderer culls the back
// faces of closed shapes).

#include <gmock/gmock.h>

#include <string>

#include "engine/render/primitive_mesh.h"

namespace {

using engine::MeshDetail;
using engine::MeshKind;
using engine::Vec3;

// Checks the geometry of the primitive meshes over a table of kinds and details. One test walks
// the index list three at a time and looks at each triangle's area and winding; the other grows a
// box around the vertices and compares it with the bounds stated for the kind. Each row of the
// table runs through both, under the name it carries.
struct Case {
  MeshKind kind;
  MeshDetail detail;
  std::string name;
};

class PrimitiveMeshTest : public testing::TestWithParam<Case> {};

TEST_P(PrimitiveMeshTest, EveryTriangleHasAnAreaAndFacesOutward) {
  const engine::MeshData& mesh = engine::primitive_mesh(GetParam().kind, GetParam().detail);
  ASSERT_FALSE(mesh.indices.empty());
  // The loop reads i + 1 and i + 2, so an incomplete last triangle must stop the test here.
  ASSERT_EQ(mesh.indices.size() % 3, 0u);
  for (size_t i = 0; i < mesh.indices.size(); i += 3) {
    // at() throws on an index past the vertices, so the plain lookups of the normals below are in
    // range.
    const Vec3 a = mesh.vertices.at(mesh.indices[i]).position;
    const Vec3 b = mesh.vertices.at(mesh.indices[i + 1]).position;
    const Vec3 c = mesh.vertices.at(mesh.indices[i + 2]).position;
    // Points along the side from which a, b, c run counter-clockwise; its length is twice the
    // triangle's area.
    const Vec3 face = Vec3::cross(b - a, c - a);
    ASSERT_GT(face.length(), 1e-7f) << "triangle " << i / 3 << " has no area";
    // Counter-clockwise about the outward normal: the winding's normal agrees with the
    // vertices' own.
    const Vec3 normals = mesh.vertices[mesh.indices[i]].normal +
                         mesh.vertices[mesh.indices[i + 1]].normal +
                         mesh.vertices[mesh.indices[i + 2]].normal;
    // Only the sign matters, so neither vector is normalized. Summing three normals suits curved
    // shapes, where each corner has its own.
    EXPECT_GT(Vec3::dot(face, normals), 0) << "triangle " << i / 3 << " faces inward";
  }
}

TEST_P(PrimitiveMeshTest, TheVerticesFillTheKindsBounds) {
  const engine::MeshData& mesh = engine::primitive_mesh(GetParam().kind, GetParam().detail);
  engine::RenderBounds filled;
  for (const engine::MeshVertex& v : mesh.vertices)
    filled.add(v.position);
  // The bounds depend on the kind alone, so a coarser detail must still reach the same extremes.
  const engine::RenderBounds bounds = engine::primitive_bounds(GetParam().kind);
  for (int axis = 0; axis < 3; ++axis) {
    EXPECT_NEAR((&filled.min.x)[axis], (&bounds.min.x)[axis], 1e-5f) << "axis " << axis;
    EXPECT_NEAR((&filled.max.x)[axis], (&bounds.max.x)[axis], 1e-5f) << "axis " << axis;
  }
}

std::string case_name(const testing::TestParamInfo<Case>& param) {
  return param.param.name;
}

// Names must differ, hence the Figure prefix where a kind appears at both details. Box, plane and
// quad are listed at full detail only.
const Case kCases[] = {{MeshKind::kBox, MeshDetail::kFull, "Box"},
                       {MeshKind::kPlane, MeshDetail::kFull, "Plane"},
                       {MeshKind::kQuad, MeshDetail::kFull, "Quad"},
                       {MeshKind::kSphere, MeshDetail::kFull, "Sphere"},
                       {MeshKind::kCapsule, MeshDetail::kFull, "Capsule"},
                       {MeshKind::kCylinder, MeshDetail::kFull, "Cylinder"},
                       {MeshKind::kSphere, MeshDetail::kFigure, "FigureSphere"},
                       {MeshKind::kCapsule, MeshDetail::kFigure, "FigureCapsule"},
                       {MeshKind::kCylinder, MeshDetail::kFigure, "FigureCylinder"}};

INSTANTIATE_TEST_SUITE_P(Kinds, PrimitiveMeshTest, testing::ValuesIn(kCases), case_name);

}  // namespace
