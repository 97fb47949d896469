#pragma once
// A 2D circle; the larger of the object's x and y scale scales its radius.

#include "engine/physics/collider_2d.h"

namespace engine {

class CircleCollider2D : public Collider2D {
 public:
  using RegisteredBase = Collider2D;
  static constexpr std::string_view kTypeName = "CircleCollider2D";
  static void bind(TypeBuilder<CircleCollider2D>& type);

  float radius() const { return radius_; }
  void set_radius(float radius) { radius_ = radius; }
  float world_radius() const;
  bool intersect_ray(Vec2 origin, Vec2 direction, float max_distance,
                     RaycastHit2D& hit) const override;
  Vec2 world_extents() const override;

 private:
  float radius_ = 0.5f;
};

}  // namespace engine
