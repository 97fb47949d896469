/*
 * Places 2D colliders in the world, registers them with the 2D physics while enabled, and measures
 * gaps between them. Centres and extents come from the object's current position and scale on each
 * call. The distance test treats whatever is not a circle as a box of its world extents.
 */
#include "engine/physics/collider_2d.h"

#include <algorithm>
#include <cmath>

#include "engine/core/scene_object.h"
#include "engine/physics/circle_collider_2d.h"
#include "engine/physics/physics_system.h"

namespace engine {

namespace {

// Signed distance from a point to a box given by centre and half size.
float point_to_box(Vec2 p, Vec2 center, Vec2 half) {
  const float dx = std::fabs(p.x - center.x) - half.x;
  const float dy = std::fabs(p.y - center.y) - half.y;
  // Beyond a corner the gap is diagonal: dx 3 and dy 4 give 5. Otherwise the larger value counts;
  // inside, with dx -1 and dy -3, the result is -1, the shortest way out.
  if (dx > 0 && dy > 0) return std::sqrt(dx * dx + dy * dy);
  return std::max(dx, dy);
}

}  // namespace

void Collider2D::bind(TypeBuilder<Collider2D>& type) {
  type.field("offset", &Collider2D::offset_, "offset of the shape from the object")
      .field("is_trigger", &Collider2D::is_trigger_, "found by ray casts only when asked");
}

Vec2 Collider2D::world_scale() const {
  const Vec3 s = object().lossy_scale();
  // Absolute values keep extents from turning negative on a mirrored object.
  return {std::fabs(s.x), std::fabs(s.y)};
}

Vec2 Collider2D::world_center() const {
  const Vec3 p = object().position();
  const Vec2 s = world_scale();
  return {p.x + offset_.x * s.x, p.y + offset_.y * s.y};
}

float Collider2D::distance_to(const Collider2D& other) const {
  const auto* circle_a = dynamic_cast<const CircleCollider2D*>(this);
  const auto* circle_b = dynamic_cast<const CircleCollider2D*>(&other);
  const Vec2 ca = world_center();
  const Vec2 cb = other.world_center();
  if (circle_a && circle_b) {
    return Vec2::distance(ca, cb) - circle_a->world_radius() - circle_b->world_radius();
  }
  // A circle's gap is its centre's gap less its radius, so the circle is reduced to a point.
  if (circle_a) return point_to_box(ca, cb, other.world_extents()) - circle_a->world_radius();
  if (circle_b) return point_to_box(cb, ca, world_extents()) - circle_b->world_radius();
  const Vec2 ea = world_extents();
  const Vec2 eb = other.world_extents();
  // Growing one box by the other's half size lets the other shrink to its centre point, with the
  // same gap.
  return point_to_box(ca, cb, {ea.x + eb.x, ea.y + eb.y});
}

void Collider2D::on_enable() {
  if (PhysicsSystem* physics = physics_of(*this)) physics->physics_2d().add(*this);
}

void Collider2D::on_disable() {
  if (PhysicsSystem* physics = engine().system<PhysicsSystem>()) {
    physics->physics_2d().remove(*this);
  }
}

}  // namespace engine
