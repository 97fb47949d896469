#pragma once
// Which pairs of the 32 layers collide. Every pair collides until switched off; the matrix is
// symmetric.

#include <array>
#include <cstdint>

#include "engine/core/layers.h"

namespace engine {

class LayerCollisionMatrix {
 public:
  LayerCollisionMatrix() { masks_.fill(0xFFFFFFFFu); }

  bool collides(int a, int b) const { return valid(a) && valid(b) && (masks_[a] >> b & 1u) != 0; }
  // Out-of-range layers are ignored.
  void set_collides(int a, int b, bool collide);
  // The layers that `layer` collides with.
  LayerMask mask_of(int layer) const { return LayerMask{valid(layer) ? masks_[layer] : 0u}; }

 private:
  static constexpr bool valid(int layer) { return layer >= 0 && layer < LayerTable::kCount; }
  std::array<uint32_t, LayerTable::kCount> masks_;
};

}  // namespace engine
