#include "engine/render/primitive_mesh.h"

#include <algorithm>
#include <array>

namespace engine {

void RenderBounds::add(Vec3 p) {
  if (empty) {
    min = max = p;
    empty = false;
    return;
  }
  min = {std::min(min.x, p.x), std::min(min.y, p.y), std::min(min.z, p.z)};
  max = {std::max(max.x, p.x), std::max(max.y, p.y), std::max(max.z, p.z)};
}

RenderBounds RenderBounds::transformed(const Mat4& m) const {
  RenderBounds out;
  if (empty) return out;
  // The eight corners share their products: column 0 times either x, column 1 times either y,
  // column 2 times either z. Summed in transform_point's order, the corners are the same to
  // the bit.
  const Vec3 col0{m.m[0], m.m[1], m.m[2]}, col1{m.m[4], m.m[5], m.m[6]};
  const Vec3 col2{m.m[8], m.m[9], m.m[10]}, col3{m.m[12], m.m[13], m.m[14]};
  const Vec3 xs[2] = {col0 * min.x, col0 * max.x};
  const Vec3 ys[2] = {col1 * min.y, col1 * max.y};
  const Vec3 zs[2] = {col2 * min.z, col2 * max.z};
  for (int i = 0; i < 8; ++i)
    out.add(((xs[i & 1] + ys[(i >> 1) & 1]) + zs[(i >> 2) & 1]) + col3);
  return out;
}

namespace {

// Latitude and longitude steps of the round meshes at each detail.
struct RoundSteps {
  int rings, segments;
};
constexpr RoundSteps kFullSteps{12, 20};
// Figures are a few dozen pixels across and shaded smoothly per pixel: fewer steps keep their
// outline round while a crowd of them costs the vertex stage a third as much.
constexpr RoundSteps kFigureSteps{8, 12};

void add_quad(MeshData& mesh, Vec3 origin, Vec3 u, Vec3 v, Vec3 normal) {
  const auto base = static_cast<uint32_t>(mesh.vertices.size());
  mesh.vertices.push_back({origin, normal, {0, 0}});
  mesh.vertices.push_back({origin + u, normal, {1, 0}});
  mesh.vertices.push_back({origin + u + v, normal, {1, 1}});
  mesh.vertices.push_back({origin + v, normal, {0, 1}});
  // Wound counter-clockwise about `normal` whichever way u and v turn, so that the texture's
  // corners stay where they are.
  if (Vec3::dot(Vec3::cross(u, v), normal) > 0) {
    mesh.indices.insert(mesh.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
  } else {
    mesh.indices.insert(mesh.indices.end(), {base, base + 2, base + 1, base, base + 3, base + 2});
  }
}

MeshData make_box() {
  MeshData mesh;
  const float h = 0.5f;
  add_quad(mesh, {-h, -h, h}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1});
  add_quad(mesh, {h, -h, -h}, {-1, 0, 0}, {0, 1, 0}, {0, 0, -1});
  add_quad(mesh, {h, -h, h}, {0, 0, -1}, {0, 1, 0}, {1, 0, 0});
  add_quad(mesh, {-h, -h, -h}, {0, 0, 1}, {0, 1, 0}, {-1, 0, 0});
  add_quad(mesh, {-h, h, h}, {1, 0, 0}, {0, 0, -1}, {0, 1, 0});
  add_quad(mesh, {-h, -h, -h}, {1, 0, 0}, {0, 0, 1}, {0, -1, 0});
  return mesh;
}

MeshData make_plane() {
  MeshData mesh;
  add_quad(mesh, {-0.5f, 0, -0.5f}, {1, 0, 0}, {0, 0, 1}, {0, 1, 0});
  return mesh;
}

MeshData make_quad() {
  MeshData mesh;
  add_quad(mesh, {-0.5f, -0.5f, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, -1});
  return mesh;
}

// A surface of revolution around y: rings from the bottom pole to the top. `profile(t)` gives
// the radius and height of ring t in [0, 1] and the outward normal's (radial, y) parts.
template <class Profile>
MeshData make_revolved(int rings, int segments, Profile profile) {
  MeshData mesh;
  for (int r = 0; r <= rings; ++r) {
    const float t = static_cast<float>(r) / rings;
    const auto [radius, y, n_radial, n_y] = profile(t);
    for (int s = 0; s <= segments; ++s) {
      const float a = 2.0f * kPi * s / segments;
      const float cx = std::cos(a), sz = std::sin(a);
      mesh.vertices.push_back({{radius * cx, y, radius * sz},
                               Vec3{n_radial * cx, n_y, n_radial * sz}.normalized(),
                               {static_cast<float>(s) / segments, t}});
    }
  }
  // A ring of no radius is a pole: of each step's two triangles there, the one with two corners
  // on the pole has no area. Left out, it costs no vertex set-up, and no pixel changes.
  const auto at_pole = [&](int r) {
    return std::abs(profile(static_cast<float>(r) / rings).radius) < 1e-6f;
  };
  const auto stride = static_cast<uint32_t>(segments + 1);
  for (int r = 0; r < rings; ++r) {
    const bool bottom_pole = at_pole(r), top_pole = at_pole(r + 1);
    for (int s = 0; s < segments; ++s) {
      const uint32_t a = r * stride + s, b = a + stride;
      if (!bottom_pole) mesh.indices.insert(mesh.indices.end(), {a, b, a + 1});
      if (!top_pole) mesh.indices.insert(mesh.indices.end(), {a + 1, b, b + 1});
    }
  }
  return mesh;
}

struct Ring {
  float radius, y, n_radial, n_y;
};

MeshData make_sphere(RoundSteps steps) {
  return make_revolved(steps.rings, steps.segments, [](float t) {
    const float phi = -kPi / 2 + t * kPi;
    return Ring{0.5f * std::cos(phi), 0.5f * std::sin(phi), std::cos(phi), std::sin(phi)};
  });
}

MeshData make_capsule(RoundSteps steps) {
  // Two half spheres of radius 0.5 joined by a straight part from y = -0.5 to 0.5.
  const int rings = steps.rings, half = rings / 2;
  return make_revolved(rings + 1, steps.segments, [rings, half](float t) {
    const int ring = static_cast<int>(std::lround(t * static_cast<float>(rings + 1)));
    const bool top = ring > half;
    const int k = top ? ring - 1 : ring;
    const float phi = -kPi / 2 + kPi * static_cast<float>(k) / static_cast<float>(rings);
    const float shift = top ? 0.5f : -0.5f;
    return Ring{0.5f * std::cos(phi), 0.5f * std::sin(phi) + shift, std::cos(phi), std::sin(phi)};
  });
}

void add_disc(MeshData& mesh, int segments, float y, float normal_y) {
  const auto centre = static_cast<uint32_t>(mesh.vertices.size());
  mesh.vertices.push_back({{0, y, 0}, {0, normal_y, 0}, {0.5f, 0.5f}});
  for (int s = 0; s <= segments; ++s) {
    const float a = 2.0f * kPi * s / segments;
    mesh.vertices.push_back({{0.5f * std::cos(a), y, 0.5f * std::sin(a)},
                             {0, normal_y, 0},
                             {0.5f + 0.5f * std::cos(a), 0.5f + 0.5f * std::sin(a)}});
  }
  // Counter-clockwise seen from the side the disc faces, as every other face is.
  const bool faces_up = normal_y > 0;
  for (int s = 0; s < segments; ++s) {
    const uint32_t a = centre + 1 + s;
    if (faces_up) {
      mesh.indices.insert(mesh.indices.end(), {centre, a + 1, a});
    } else {
      mesh.indices.insert(mesh.indices.end(), {centre, a, a + 1});
    }
  }
}

MeshData make_cylinder(RoundSteps steps) {
  MeshData mesh = make_revolved(1, steps.segments, [](float t) {
    return Ring{0.5f, -1.0f + 2.0f * t, 1.0f, 0.0f};
  });
  add_disc(mesh, steps.segments, 1.0f, 1.0f);
  add_disc(mesh, steps.segments, -1.0f, -1.0f);
  return mesh;
}

std::array<MeshData, kMeshKindCount> make_meshes(RoundSteps steps) {
  return {make_box(),         make_plane(),        make_quad(),
          make_sphere(steps), make_capsule(steps), make_cylinder(steps)};
}

}  // namespace

const MeshData& primitive_mesh(MeshKind kind, MeshDetail detail) {
  static const std::array<MeshData, kMeshKindCount> full = make_meshes(kFullSteps);
  static const std::array<MeshData, kMeshKindCount> figure = make_meshes(kFigureSteps);
  const int index = std::clamp(static_cast<int>(kind), 0, kMeshKindCount - 1);
  return (detail == MeshDetail::kFigure ? figure : full)[static_cast<size_t>(index)];
}

RenderBounds primitive_bounds(MeshKind kind) {
  RenderBounds b;
  switch (kind) {
    case MeshKind::kBox:
    case MeshKind::kSphere:
      b.add({-0.5f, -0.5f, -0.5f}), b.add({0.5f, 0.5f, 0.5f});
      break;
    case MeshKind::kPlane:
      b.add({-0.5f, 0, -0.5f}), b.add({0.5f, 0, 0.5f});
      break;
    case MeshKind::kQuad:
      b.add({-0.5f, -0.5f, 0}), b.add({0.5f, 0.5f, 0});
      break;
    case MeshKind::kCapsule:
    case MeshKind::kCylinder:
      b.add({-0.5f, -1, -0.5f}), b.add({0.5f, 1, 0.5f});
      break;
  }
  return b;
}

}  // namespace engine
