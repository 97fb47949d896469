/*
 * Computes the 2D box's world half size and tests rays against it by slabs. The ray is cut against
 * the x range and then the y range, and it hits where the two stretches overlap. Centre and
 * extents are worked out on each call, so nothing cached can go stale.
 */
#include "engine/physics/box_collider_2d.h"

#include <cmath>
#include <limits>

namespace engine {

void BoxCollider2D::bind(TypeBuilder<BoxCollider2D>& type) {
  type.field("size", &BoxCollider2D::size_, "full width and height before the object's scale");
}

Vec2 BoxCollider2D::world_extents() const {
  const Vec2 s = world_scale();
  return {std::fabs(size_.x) * s.x * 0.5f, std::fabs(size_.y) * s.y * 0.5f};
}

bool BoxCollider2D::intersect_ray(Vec2 origin, Vec2 direction, float max_distance,
                                  RaycastHit2D& hit) const {
  const Vec2 c = world_center();
  const Vec2 e = world_extents();
  const float lo[2] = {c.x - e.x, c.y - e.y};
  const float hi[2] = {c.x + e.x, c.y + e.y};
  const float o[2] = {origin.x, origin.y};
  const float d[2] = {direction.x, direction.y};
  float enter = -std::numeric_limits<float>::infinity();
  float leave = std::numeric_limits<float>::infinity();
  int enter_axis = -1;
  for (int i = 0; i < 2; ++i) {
    // A ray parallel to this slab never crosses its faces: it misses if it starts outside, else
    // the axis sets no limit. This also avoids dividing by nearly zero.
    if (std::fabs(d[i]) < 1e-12f) {
      if (o[i] < lo[i] || o[i] > hi[i]) return false;
      continue;
    }
    // For a slab from -1 to 1, origin -3 and direction 1, t0 is 2 and t1 is 4. With a negative
    // direction the far face comes out first, hence the swap.
    float t0 = (lo[i] - o[i]) / d[i];
    float t1 = (hi[i] - o[i]) / d[i];
    if (t0 > t1) std::swap(t0, t1);
    if (t0 > enter) {
      enter = t0;
      enter_axis = i;
    }
    leave = std::min(leave, t1);
  }
  // Either the slab stretches do not overlap, or the box lies wholly behind the origin.
  if (enter > leave || leave < 0) return false;
  if (enter <= 0) {  // starts inside
    hit.point = origin;
    hit.normal = -direction;
    hit.distance = 0;
    return true;
  }
  if (enter > max_distance) return false;
  hit.distance = enter;
  hit.point = origin + direction * enter;
  // The face hit belongs to the axis entered last, and its normal points back against the ray on
  // that axis.
  hit.normal =
      enter_axis == 0 ? Vec2(d[0] > 0 ? -1.0f : 1.0f, 0.0f) : Vec2(0.0f, d[1] > 0 ? -1.0f : 1.0f);
  return true;
}

}  // namespace engine
