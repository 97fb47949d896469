/*
 * Computes the circle's world radius and solves the ray test as a quadratic. Distance tests in the
 * base class use the same world_radius(), so rays and gaps agree on the size.
 */
#include "engine/physics/circle_collider_2d.h"

#include <algorithm>
#include <cmath>

namespace engine {

void CircleCollider2D::bind(TypeBuilder<CircleCollider2D>& type) {
  type.field("radius", &CircleCollider2D::radius_, "radius before the object's scale");
}

float CircleCollider2D::world_radius() const {
  const Vec2 s = world_scale();
  return std::fabs(radius_) * std::max(s.x, s.y);
}

Vec2 CircleCollider2D::world_extents() const {
  const float r = world_radius();
  return {r, r};
}

bool CircleCollider2D::intersect_ray(Vec2 origin, Vec2 direction, float max_distance,
                                     RaycastHit2D& hit) const {
  const Vec2 c = world_center();
  const float r = world_radius();
  const Vec2 m = origin - c;
  // Squared distance from the centre minus the squared radius: zero or less means the origin is on
  // or inside the circle.
  const float cdist = Vec2::dot(m, m) - r * r;
  if (cdist <= 0) {  // starts inside
    hit.point = origin;
    hit.normal = -direction;
    hit.distance = 0;
    return true;
  }
  const float b = Vec2::dot(m, direction);
  if (b > 0) return false;  // pointing away
  // With a unit direction the hit solves t*t + 2*b*t + cdist = 0. From (-3, 0) along +x to a unit
  // circle at the origin, cdist is 8, b is -3 and disc is 1, so t is 2, the nearer root.
  const float disc = b * b - cdist;
  if (disc < 0) return false;
  const float t = -b - std::sqrt(disc);
  if (t > max_distance) return false;
  hit.distance = t;
  hit.point = origin + direction * t;
  hit.normal = (hit.point - c).normalized();
  return true;
}

}  // namespace engine
