/*
 * Declares the box as a size on top of the base's offset and scale, answering the two shape
 * questions the base leaves open: ray hit and world extents.
 */
#pragma once
// An axis-aligned 2D box.

#include "engine/physics/collider_2d.h"

namespace engine {

class BoxCollider2D : public Collider2D {
 public:
  using RegisteredBase = Collider2D;
  static constexpr std::string_view kTypeName = "BoxCollider2D";
  static void bind(TypeBuilder<BoxCollider2D>& type);

  Vec2 size() const { return size_; }
  // Needs no change notice, as the size is read on each query.
  void set_size(Vec2 size) { size_ = size; }
  bool intersect_ray(Vec2 origin, Vec2 direction, float max_distance,
                     RaycastHit2D& hit) const override;
  Vec2 world_extents() const override;

 private:
  Vec2 size_{1, 1};
};

}  // namespace engine
