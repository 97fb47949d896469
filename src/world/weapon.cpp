/*
 * Wears a weapon down and leaves its remains when it breaks. Uses and wearing blows lower the same
 * counter, `timesToUse`, but nothing here breaks the weapon when that reaches 0: that is left to
 * the holder. `playerHandPrefab` names a template until the weapon is equipped and a live object
 * afterwards, and breaking works only with the live one.
 */
#include "world/weapon.h"

#include <algorithm>

#include "engine/core/engine.h"

namespace game {

void Weapon::bind(engine::TypeBuilder<Weapon>& type) {
  type.field("weaponName", &Weapon::weaponName, "Knife, Rock and Gun send projectiles")
      .field("playerHandPrefab", &Weapon::playerHandPrefab,
             "template of the model held in the hand")
      .field("WeaponEndState", &Weapon::WeaponEndState, "template of the broken remains")
      .field("timesToUse", &Weapon::timesToUse, "uses left")
      .field("degenerateType", &Weapon::degenerateType, "what wears the weapon: use or hit")
      .field("damageObject", &Weapon::damageObject, "the weapon's attack")
      .field("useSound", &Weapon::useSound, "sound effect of a use")
      .field("breakSound", &Weapon::breakSound, "sound effect of breaking");
}

void Weapon::useWeapon() {
  // Also caps a large count: 1500 uses become 1000, while 0 stays 0.
  timesToUse = std::clamp(timesToUse - 1, 0, kMaxUses);
}

void Weapon::onHitSomething() {
  if (degenerateType == DEGENERATETYPE::DEGENERATEONHIT) useWeapon();
  if (timesToUse == 1) damageObject.hitSFX = breakSound;
}

void Weapon::BreakWeapon() {
  const engine::SceneObject* remains = WeaponEndState.get();
  const engine::SceneObject* hand = HandCopy();
  // The remains take the hand copy's position, so this must run before the holder destroys that
  // copy.
  if (!remains || !hand) return;
  hand->engine().instantiate(*remains, hand->position(), remains->local_rotation());
}

engine::SceneObject* Weapon::HandCopy() const {
  engine::SceneObject* hand = playerHandPrefab.get();
  return hand && !hand->is_prototype() ? hand : nullptr;
}

void register_weapon_types(engine::TypeRegistry& registry) {
  registry.add_enum<DEGENERATETYPE>("DEGENERATETYPE",
                                    {{"DEGENERATEONUSE", DEGENERATETYPE::DEGENERATEONUSE},
                                     {"DEGENERATEONHIT", DEGENERATETYPE::DEGENERATEONHIT}});
  registry.add_struct<Weapon>();
}

}  // namespace game
