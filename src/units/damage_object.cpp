/*
 * Describes the attack record to the type system: bind() ties a name to each field, and
 * register_damage_types() adds the record to the registry.
 */
#include "units/damage_object.h"

namespace game {

// The names are strings apart from the C++ members. Renaming a member leaves its string as it was,
// and a new member stays unknown to the type builder until it is added here.
void DamageObject::bind(engine::TypeBuilder<DamageObject>& type) {
  // duration and comboResetTime follow one another: with the defaults 1 and 0.5 the attacker is
  // ready after 1 s, and an input until 1.5 s continues the chain.
  type.field("animTrigger", &DamageObject::animTrigger, "animation trigger; the attack's name")
      .field("damage", &DamageObject::damage, "hit points removed from the victim")
      .field("duration", &DamageObject::duration, "seconds until the attacker is ready again")
      .field("comboResetTime", &DamageObject::comboResetTime,
             "seconds after duration in which the next input continues the chain")
      .field("forwardForce", &DamageObject::forwardForce, "push of the attacker when it starts")
      .field("knockBackForce", &DamageObject::knockBackForce)
      .field("hitSFX", &DamageObject::hitSFX, "sound effect played at the victim")
      .field("knockDown", &DamageObject::knockDown)
      .field("slowMotionEffect", &DamageObject::slowMotionEffect)
      .field("DefenceOverride", &DamageObject::DefenceOverride, "cannot be blocked")
      .field("Zoom", &DamageObject::Zoom)
      .field("isGroundAttack", &DamageObject::isGroundAttack, "can hit a unit lying down")
      .field("animationClip", &DamageObject::animationClip)
      .field("animationSpeed", &DamageObject::animationSpeed)
      .field("CollSize", &DamageObject::CollSize, "edge of the hit box across the attack")
      .field("collDistance", &DamageObject::collDistance, "hit box centre in front, along x")
      .field("collHeight", &DamageObject::collHeight, "hit box centre above the root")
      .field("hitTime", &DamageObject::hitTime)
      .field("inflictor", &DamageObject::inflictor, "the attacker; set when the attack starts");
}

// Only the record is registered; IDamagable is a pure interface with no fields to bind.
void register_damage_types(engine::TypeRegistry& registry) {
  registry.add_struct<DamageObject>();
}

}  // namespace game
