#include "engine/physics/box_queries.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace engine::physics_detail {

namespace {

// One axis of the segment p(t) = a + t d and the box's slab [-half, half] on it: its part of
// the squared distance is a quadratic in t on either side of the slab, zero inside it.
struct AxisPiece {
  double a, d, half;
};

}  // namespace

double segment_box_distance_sq(const btVector3& a, const btVector3& b, const btVector3& half) {
  std::array<AxisPiece, 3> axes;
  for (int i = 0; i < 3; ++i)
    axes[static_cast<size_t>(i)] = {a[i], static_cast<double>(b[i]) - a[i], half[i]};
  // Where the segment crosses a slab face; between two of them the distance is one quadratic.
  std::array<double, 8> cuts{};
  size_t count = 0;
  cuts[count++] = 0.0;
  cuts[count++] = 1.0;
  for (const AxisPiece& axis : axes) {
    if (axis.d == 0) continue;
    for (double face : {-axis.half, axis.half}) {
      const double t = (face - axis.a) / axis.d;
      if (t > 0 && t < 1) cuts[count++] = t;
    }
  }
  for (size_t i = 1; i < count; ++i)  // at most eight: an insertion sort
    for (size_t j = i; j > 0 && cuts[j] < cuts[j - 1]; --j)
      std::swap(cuts[j], cuts[j - 1]);
  double best = INFINITY;
  for (size_t k = 0; k + 1 < count; ++k) {
    const double t0 = cuts[k], t1 = cuts[k + 1];
    const double mid = 0.5 * (t0 + t1);
    // Sum of (a + t d - face)^2 over the axes outside their slab in this stretch.
    double qa = 0, qb = 0, qc = 0;
    for (const AxisPiece& axis : axes) {
      const double x = axis.a + mid * axis.d;
      const double face = std::clamp(x, -axis.half, axis.half);
      if (x == face) continue;  // inside the slab all along this stretch
      const double c0 = axis.a - face;
      qa += axis.d * axis.d;
      qb += 2 * c0 * axis.d;
      qc += c0 * c0;
    }
    const double t = qa > 0 ? std::clamp(-qb / (2 * qa), t0, t1) : t0;
    best = std::min(best, std::max(0.0, (qa * t + qb) * t + qc));
  }
  return best;
}

double swept_sphere_box_separation(const btVector3& a, const btVector3& b, btScalar radius,
                                   const btBoxShape& box, const btTransform& box_pose) {
  const btTransform to_box = box_pose.inverse();
  const double core =
      std::sqrt(segment_box_distance_sq(to_box(a), to_box(b), box.getHalfExtentsWithoutMargin()));
  return core - radius - box.getMargin();
}

std::optional<BoxEntry> ray_box_entry(const btVector3& from, const btVector3& to,
                                      const btBoxShape& box, const btTransform& box_pose) {
  const btTransform to_box = box_pose.inverse();
  const btVector3 start = to_box(from);
  const btVector3 end = to_box(to);
  const btVector3 half = box.getHalfExtentsWithMargin();
  double enter = 0.0, leave = 1.0;
  int enter_axis = -1;
  bool inside = true;
  for (int i = 0; i < 3; ++i) {
    const double s = start[i], d = static_cast<double>(end[i]) - start[i], h = half[i];
    const bool outside = s < -h || s > h;
    if (outside) inside = false;
    if (d == 0) {
      if (outside) return std::nullopt;
      continue;
    }
    double t0 = (-h - s) / d, t1 = (h - s) / d;
    if (t0 > t1) std::swap(t0, t1);
    if (t0 > enter) {
      enter = t0;
      enter_axis = i;
    }
    leave = std::min(leave, t1);
    if (enter > leave) return std::nullopt;
  }
  if (inside || enter_axis < 0) return std::nullopt;
  btVector3 normal(0, 0, 0);
  normal[enter_axis] = end[enter_axis] > start[enter_axis] ? -1 : 1;
  return BoxEntry{static_cast<btScalar>(enter), box_pose.getBasis() * normal};
}

}  // namespace engine::physics_detail
