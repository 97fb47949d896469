#pragma once
// The six planes of a camera's view volume, for visibility tests of boxes.

#include <array>

#include "engine/core/math.h"
#include "engine/render/primitive_mesh.h"

namespace engine {

class Frustum {
 public:
  // From a GL view-projection matrix (clip space -w..w on every axis).
  static Frustum from_view_projection(const Mat4& m);
  // False only when the box lies wholly outside one plane (conservative near the corners).
  bool intersects(const RenderBounds& box) const;

 private:
  struct Plane {
    Vec3 normal;  // points inside
    float d = 0;
  };
  std::array<Plane, 6> planes_;
};

}  // namespace engine
