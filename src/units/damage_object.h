#pragma once
// An attack record, and the role of everything that can take a hit.
// Attack records are owned by the attacker's attack lists or by a weapon and handed to victims
// by reference: a victim may keep the reference for the rest of the hit (knockdown direction,
// inflictor), so lists of records must not be resized while a fight is running.

#include <string>

#include "engine/core/handle.h"
#include "engine/core/type_registry.h"

namespace game {

struct DamageObject {
  static constexpr std::string_view kTypeName = "DamageObject";
  static void bind(engine::TypeBuilder<DamageObject>& type);

  DamageObject() = default;
  DamageObject(int _damage, engine::ObjectRef _inflictor)
      : damage(_damage), inflictor(_inflictor) {}

  // Fired on the animation controller when the attack starts; also the attack's identity.
  std::string animTrigger;
  int damage = 0;
  float duration = 1;
  float comboResetTime = 0.5f;
  float forwardForce = 0;
  float knockBackForce = 0;
  std::string hitSFX;
  bool knockDown = false;
  bool slowMotionEffect = false;
  bool DefenceOverride = false;
  bool Zoom = false;
  bool isGroundAttack = false;
  std::string animationClip;  // authoring data: the clip this attack was made for
  float animationSpeed = 1;
  // The hit box: CollSize across, collDistance in front of the attacker along x, collHeight up.
  float CollSize = 0;
  float collDistance = 0;
  float collHeight = 0;
  float hitTime = 0;
  engine::ObjectRef inflictor;
};

// Every blow in the game is delivered through this role.
class IDamagable {
 public:
  virtual ~IDamagable() = default;
  virtual void Hit(DamageObject& DO) = 0;
};

void register_damage_types(engine::TypeRegistry& registry);

}  // namespace game
