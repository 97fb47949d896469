#pragma once
// Marks where projectiles leave a weapon held in the hand (the muzzle of a gun, the tip of a
// knife): a shot starts here rather than at the unit's own spawn point.

#include "engine/core/component.h"
#include "engine/core/type_registry.h"

namespace game {

class ProjectileSpawnPos : public engine::Component {
 public:
  static constexpr std::string_view kTypeName = "ProjectileSpawnPos";
  static void bind(engine::TypeBuilder<ProjectileSpawnPos>& type);
};

}  // namespace game
