#pragma once
// Drops an item where its unit dies: on the message "Death" a copy of the item appears above
// the body and is tossed up, to fall into the street.

#include "engine/core/component.h"
#include "engine/core/type_registry.h"

namespace game {

class SpawnItemOnDestroy : public engine::Component {
 public:
  static constexpr std::string_view kTypeName = "SpawnItemOnDestroy";
  static void bind(engine::TypeBuilder<SpawnItemOnDestroy>& type);

  engine::ObjectRef itemToSpawn;  // template
  engine::Vec3 SpawnOffset{0, 1.5f, 0};
  float spawnUpForce = 5;

  void Death();

 private:
  engine::Routine Spawn();
};

}  // namespace game
