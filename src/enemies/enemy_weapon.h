#pragma once
// What an enemy needs of the weapon it carries in order to throw it. The weapon component on
// the object an enemy's currentWeapon names plays this role.

#include <string>

#include "engine/core/handle.h"
#include "units/damage_object.h"

namespace game {

class IEnemyWeapon {
 public:
  virtual ~IEnemyWeapon() = default;
  // The throw's attack record (animation trigger, duration, damage).
  virtual DamageObject& ThrowDamage() = 0;
  virtual std::string UseSound() const = 0;
  virtual std::string BreakSound() const = 0;
  // The weapon wears out by use rather than lasting.
  virtual bool DegeneratesOnUse() const = 0;
  // One use fewer; returns the uses left.
  virtual int UseWeapon() = 0;
  // The copy of the weapon in the carrier's hand.
  virtual engine::ObjectRef HandCopy() const = 0;
  virtual void BreakWeapon() = 0;
};

}  // namespace game
