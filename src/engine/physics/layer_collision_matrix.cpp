/*
 * Switches a layer pair in both layers' masks, keeping the matrix symmetric: for layers 1 and 3,
 * bit 3 of masks_[1] and bit 1 of masks_[3].
 */
#include "engine/physics/layer_collision_matrix.h"

namespace engine {

void LayerCollisionMatrix::set_collides(int a, int b, bool collide) {
  if (!valid(a) || !valid(b)) return;
  if (collide) {
    masks_[a] |= 1u << b;
    masks_[b] |= 1u << a;
  } else {
    masks_[a] &= ~(1u << b);
    masks_[b] &= ~(1u << a);
  }
}

}  // namespace engine
