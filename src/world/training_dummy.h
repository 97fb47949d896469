#pragma once
// A practice dummy: it takes blows without hit points, rocks with a "Hit" animation and a sound
// and is pushed away from the attacker.

#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/type_registry.h"
#include "engine/render/particle_system.h"
#include "units/damage_object.h"

namespace game {

class TrainingDummy : public engine::Component, public IDamagable {
 public:
  static constexpr std::string_view kTypeName = "TrainingDummy";
  static void bind(engine::TypeBuilder<TrainingDummy>& type);

  void start() override;
  void fixed_update() override;
  void Hit(DamageObject& DO) override;

  std::string HitSound;
  std::vector<engine::Ref<engine::ParticleSystem>> Particles;
  engine::Ref<engine::Animator> animator;
  engine::Vec3 addForce;
};

}  // namespace game
