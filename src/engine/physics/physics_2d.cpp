/*
 * Keeps the lists of enabled 2D colliders and bodies, finds the nearest ray hit and advances the
 * bodies. Components add and remove themselves; entries whose object is gone read as null and are
 * skipped, then swept out on later calls.
 */
#include "engine/physics/physics_2d.h"

#include <algorithm>

#include "engine/core/scene_object.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/rigidbody_2d.h"

namespace engine {

std::optional<RaycastHit2D> Physics2D::raycast(Vec2 origin, Vec2 direction, float max_distance,
                                               LayerMask mask, bool hit_triggers) const {
  if (direction.sqr_length() < kEpsilon || max_distance < 0) return std::nullopt;
  // The shapes' ray tests need a unit direction; it also makes max_distance and hit.distance world
  // lengths whatever the caller's vector length. Near-zero directions were turned away above, as
  // they cannot be normalized.
  const Vec2 dir = direction.normalized();
  std::optional<RaycastHit2D> best;
  for (const auto& ref : colliders_) {
    Collider2D* c = ref.get();
    if (!c || !c->is_active_and_enabled()) continue;
    if (!mask.contains(c->object().layer()) || (!hit_triggers && c->is_trigger())) continue;
    RaycastHit2D hit;
    if (!c->intersect_ray(origin, dir, max_distance, hit)) continue;
    // Strictly nearer, so on a tie the collider added first wins.
    if (!best || hit.distance < best->distance) {
      hit.collider = c;
      best = hit;
    }
  }
  return best;
}

void Physics2D::step(float seconds) {
  std::erase_if(bodies_, [](const auto& ref) { return !ref; });
  // Walks a copy, so a body added or removed during advance() cannot invalidate the loop. Each
  // entry is checked again just before use, since an earlier advance() may have disabled it.
  const std::vector<Ref<Rigidbody2D>> bodies = bodies_;
  for (const auto& ref : bodies) {
    if (Rigidbody2D* b = ref.get(); b && b->is_active_and_enabled()) b->advance(gravity_, seconds);
  }
}

void Physics2D::add(Collider2D& collider) {
  std::erase_if(colliders_, [](const auto& ref) { return !ref; });
  colliders_.emplace_back(&collider);
}

void Physics2D::remove(Collider2D& collider) {
  std::erase_if(colliders_, [&](const auto& ref) { return ref.get() == &collider || !ref; });
}

void Physics2D::add(Rigidbody2D& body) {
  bodies_.emplace_back(&body);
}

void Physics2D::remove(Rigidbody2D& body) {
  std::erase_if(bodies_, [&](const auto& ref) { return ref.get() == &body || !ref; });
}

}  // namespace engine
