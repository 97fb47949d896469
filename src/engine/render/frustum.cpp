/*
 * Extracts six inward-facing planes from a view-projection matrix and tests boxes against them,
 * rejecting a box as soon as one plane has it wholly outside.
 */
#include "engine/render/frustum.h"

namespace engine {

Frustum Frustum::from_view_projection(const Mat4& m) {
  Frustum f;
  // Each plane is row 3 plus or minus row 0, 1 or 2 of the matrix.
  auto row = [&](int r) {
    return std::array<float, 4>{m.at(r, 0), m.at(r, 1), m.at(r, 2), m.at(r, 3)};
  };
  const auto w = row(3);
  int i = 0;
  for (int axis = 0; axis < 3; ++axis) {
    const auto a = row(axis);
    for (float sign : {1.0f, -1.0f}) {
      Plane p;
      // Clip space requires -w <= x <= w, that is w + x >= 0 and w - x >= 0; the two signs give
      // those two planes per axis.
      p.normal = {w[0] + sign * a[0], w[1] + sign * a[1], w[2] + sign * a[2]};
      p.d = w[3] + sign * a[3];
      const float len = p.normal.length();
      if (len > kEpsilon) {
        p.normal /= len;
        // Scaling d along with the normal keeps the plane in place and makes the test value a true
        // distance.
        p.d /= len;
      }
      f.planes_[static_cast<size_t>(i++)] = p;
    }
  }
  return f;
}

bool Frustum::intersects(const RenderBounds& box) const {
  if (box.empty) return false;
  for (const Plane& p : planes_) {
    // The corner furthest along the plane's inward normal.
    const Vec3 corner{p.normal.x >= 0 ? box.max.x : box.min.x,
                      p.normal.y >= 0 ? box.max.y : box.min.y,
                      p.normal.z >= 0 ? box.max.z : box.min.z};
    // If even this corner is outside, the whole box is. A box just touching the plane counts as
    // inside.
    if (Vec3::dot(p.normal, corner) + p.d < 0) return false;
  }
  return true;
}

}  // namespace engine
