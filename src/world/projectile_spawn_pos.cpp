#include "world/projectile_spawn_pos.h"

namespace game {

void ProjectileSpawnPos::bind(engine::TypeBuilder<ProjectileSpawnPos>& /*type*/) {
  // A marker: where it is placed is all it says.
}

}  // namespace game
