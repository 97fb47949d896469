#pragma once
// The base of the 2D colliders used by UI and menu objects. They live in the x/y plane of
// their object's world position, are axis-aligned (the object's rotation is ignored) and are
// scaled by the object's x and y scale. They take part in the 2D ray cast and in distance
// tests; there is no 2D contact response.

#include <string_view>

#include "engine/core/component.h"
#include "engine/core/type_registry.h"
#include "engine/physics/physics_types.h"

namespace engine {

class Collider2D : public Component {
 public:
  static constexpr std::string_view kTypeName = "Collider2D";
  static void bind(TypeBuilder<Collider2D>& type);

  Vec2 offset() const { return offset_; }
  void set_offset(Vec2 offset) { offset_ = offset; }
  bool is_trigger() const { return is_trigger_; }
  void set_is_trigger(bool trigger) { is_trigger_ = trigger; }

  // World centre of the shape.
  Vec2 world_center() const;
  // The signed distance between the two shapes: the gap between them, negative by the
  // depth of the overlap when they overlap.
  float distance_to(const Collider2D& other) const;
  // Where a ray (unit direction) first enters the shape; false when it misses within
  // max_distance. A ray starting inside hits at distance 0 with the normal against it.
  virtual bool intersect_ray(Vec2 origin, Vec2 direction, float max_distance,
                             RaycastHit2D& hit) const = 0;
  // Half the size of the world box around the shape.
  virtual Vec2 world_extents() const = 0;

  void on_enable() override;
  void on_disable() override;

 protected:
  Vec2 world_scale() const;

 private:
  Vec2 offset_;
  bool is_trigger_ = false;
};

}  // namespace engine
