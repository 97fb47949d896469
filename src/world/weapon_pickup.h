#pragma once
// A weapon lying in the street. Walking onto it tells the player it is in range and starts the
// pickup at once; the picker's "OnPickup" takes it: it shows its effect and sound, arms the
// player with the player's own gun, and goes. An enemy that takes it only removes it.

#include <string>

#include "engine/core/component.h"
#include "engine/core/type_registry.h"
#include "world/weapon.h"

namespace engine {
class Collider;
}

namespace game {

class WeaponPickup : public engine::Component {
 public:
  static constexpr std::string_view kTypeName = "WeaponPickup";
  static void bind(engine::TypeBuilder<WeaponPickup>& type);

  Weapon weapon;  // what lies here: an enemy takes it; the player is armed with its Gun
  std::string ANim_Trigger = "PickUpRock";  // the animation a picker plays
  std::string SFX;
  engine::ObjectRef pickupEffect;  // template
  float pickUpRange = 1.0f;
  engine::ObjectRef playerinRange;

  void on_trigger_enter(engine::Collider& other) override;
  void on_trigger_exit(engine::Collider& other) override;

  void OnPickup(engine::SceneObject* player);
  void GiveWeaponToPlayer(engine::SceneObject* player);
};

}  // namespace game
