#pragma once
// A box collider: full size along the object's axes, around the collider's centre.

#include "engine/physics/collider.h"

namespace engine {

class BoxCollider : public Collider {
 public:
  using RegisteredBase = Collider;
  static constexpr std::string_view kTypeName = "BoxCollider";
  static void bind(TypeBuilder<BoxCollider>& type);

  Vec3 size() const { return size_; }
  void set_size(Vec3 size);
  ColliderShape shape() const override;

 private:
  Vec3 size_ = Vec3::one();
};

}  // namespace engine
