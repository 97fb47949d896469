#pragma once
// A weapon a unit carries: its own attack record, the model held in the hand, and how it wears
// out. The player's combat and the enemies hold one by value; "no weapon" is an empty
// std::optional<Weapon> (content writes null, or leaves the field out). The holder breaks a
// worn-out weapon (removes the hand copy and shows the broken remains).

#include <string>

#include "engine/core/handle.h"
#include "engine/core/type_registry.h"
#include "units/damage_object.h"

namespace game {

enum class DEGENERATETYPE : int {
  DEGENERATEONUSE = 0,  // every use (a throw, a shot) wears the weapon
  DEGENERATEONHIT = 1,  // every blow that lands wears it
};

struct Weapon {
  static constexpr std::string_view kTypeName = "Weapon";
  static void bind(engine::TypeBuilder<Weapon>& type);

  static constexpr int kMaxUses = 1000;

  // Identifies the weapon; "Knife", "Rock" and "Gun" choose what a throw or a shot sends off.
  std::string weaponName;
  // The template of the model held in the hand; once equipped, the live copy in the hand.
  engine::ObjectRef playerHandPrefab;
  engine::ObjectRef WeaponEndState;  // template of the broken remains
  int timesToUse = 1;
  DEGENERATETYPE degenerateType = DEGENERATETYPE::DEGENERATEONUSE;
  DamageObject damageObject;
  std::string useSound;
  std::string breakSound;

  // One use fewer, never below 0.
  void useWeapon();
  // A blow with the weapon landed: wears a weapon that wears on hits, and the blow that uses
  // the last use sounds like breaking.
  void onHitSomething();
  // Leaves the broken remains where the hand copy is.
  void BreakWeapon();

  bool DegeneratesOnUse() const { return degenerateType == DEGENERATETYPE::DEGENERATEONUSE; }
  // The live copy in the hand, or null while the weapon is not held (a template is no copy).
  engine::SceneObject* HandCopy() const;
};

void register_weapon_types(engine::TypeRegistry& registry);

}  // namespace game
