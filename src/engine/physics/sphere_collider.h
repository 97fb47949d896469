#pragma once
// A sphere collider around the collider's centre; the largest axis of the object's scale
// scales its radius.

#include "engine/physics/collider.h"

namespace engine {

class SphereCollider : public Collider {
 public:
  using RegisteredBase = Collider;
  static constexpr std::string_view kTypeName = "SphereCollider";
  static void bind(TypeBuilder<SphereCollider>& type);

  float radius() const { return radius_; }
  void set_radius(float radius);
  ColliderShape shape() const override;

 private:
  float radius_ = 0.5f;
};

}  // namespace engine
