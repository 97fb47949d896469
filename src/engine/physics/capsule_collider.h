#pragma once
// A capsule collider: `height` is the full length along `axis`, caps included, so a height
// below twice the radius makes a sphere.

#include "engine/physics/collider.h"

namespace engine {

class CapsuleCollider : public Collider {
 public:
  using RegisteredBase = Collider;
  static constexpr std::string_view kTypeName = "CapsuleCollider";
  static void bind(TypeBuilder<CapsuleCollider>& type);

  float radius() const { return radius_; }
  void set_radius(float radius);
  float height() const { return height_; }
  void set_height(float height);
  ColliderAxis axis() const { return axis_; }
  void set_axis(ColliderAxis axis);
  ColliderShape shape() const override;

 private:
  float radius_ = 0.5f;
  float height_ = 2.0f;
  ColliderAxis axis_ = ColliderAxis::kY;
};

}  // namespace engine
