#include "engine/physics/box_queries.h"

#include <algorithm>
#include <cmath>

namespace engine::physics_detail {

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
