#pragma once
// The small 2D layer for UI and menu colliders: a gravity setting, the enabled 2D colliders
// and bodies, and one ray cast against the colliders. No second physics engine: 2D bodies
// only fall and drift, they do not collide.

#include <limits>
#include <optional>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/layers.h"
#include "engine/physics/physics_types.h"

namespace engine {

class Rigidbody2D;

class Physics2D {
 public:
  Vec2 gravity() const { return gravity_; }
  void set_gravity(Vec2 gravity) { gravity_ = gravity; }

  // The nearest collider on the masked layers that the ray (any non-zero direction) meets
  // within max_distance; triggers are found unless `hit_triggers` is false. Ties go to the
  // collider enabled first.
  std::optional<RaycastHit2D> raycast(Vec2 origin, Vec2 direction,
                                      float max_distance = std::numeric_limits<float>::infinity(),
                                      LayerMask mask = LayerMask::everything(),
                                      bool hit_triggers = true) const;

  void step(float seconds);

  void add(Collider2D& collider);
  void remove(Collider2D& collider);
  void add(Rigidbody2D& body);
  void remove(Rigidbody2D& body);

 private:
  Vec2 gravity_{0.0f, -9.81f};
  std::vector<Ref<Collider2D>> colliders_;
  std::vector<Ref<Rigidbody2D>> bodies_;
};

}  // namespace engine
