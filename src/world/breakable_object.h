#pragma once
// A prop that takes blows: crates, barrels, bins. A blow plays its sound, may leave a broken
// version behind, may drop an item, and may remove the prop. It puts itself on the layer that
// the fighter's and the enemies' hit boxes look for, whatever layer it was authored on.

#include <string>

#include "engine/core/component.h"
#include "engine/core/type_registry.h"
#include "units/damage_object.h"

namespace game {

class BreakableObject : public engine::Component, public IDamagable {
 public:
  static constexpr std::string_view kTypeName = "BreakableObject";
  static void bind(engine::TypeBuilder<BreakableObject>& type);

  // Speed a dropped item is thrown up with.
  static constexpr float kDropUpSpeed = 8;

  std::string hitSFX;
  engine::ObjectRef destroyedGO;  // template of the broken prop
  bool orientToImpactDir = false;
  engine::ObjectRef spawnItem;  // template of a dropped item
  float spawnChance = 100;      // percent
  bool destroyOnHit = false;

  void start() override;
  void Hit(DamageObject& DO) override;
};

}  // namespace game
