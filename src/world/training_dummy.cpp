/*
 * Splits a blow between two callbacks. Hit plays the reaction and stores the push in addForce; the
 * next fixed_update hands it to the rigidbody as a velocity and clears it, so each push is applied
 * once.
 */
#include "world/training_dummy.h"

#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/physics/rigidbody.h"
#include "units/global_audio_player.h"

namespace game {

void TrainingDummy::bind(engine::TypeBuilder<TrainingDummy>& type) {
  type.field("HitSound", &TrainingDummy::HitSound)
      .field("Particles", &TrainingDummy::Particles, "effects played on every blow")
      .field("animator", &TrainingDummy::animator)
      .field("addForce", &TrainingDummy::addForce);
}

void TrainingDummy::start() {
  if (!animator) animator = object().get_component_in_children<engine::Animator>();
}

void TrainingDummy::Hit(DamageObject& DO) {
  // Without an animator the whole blow is ignored, push and sound included.
  engine::Animator* anim = animator.get();
  if (!anim) return;
  anim->set_trigger("Hit");
  const engine::Vec3 here = object().position();
  GlobalAudioPlayer::PlaySFXAtPosition(engine(), HitSound, here);
  const engine::SceneObject* attacker = DO.inflictor.get();
  // With the attacker at x 2, the dummy at x 5 and a knockBackForce of 3, side is -1 and the push
  // is +3, away from the attacker. An unknown attacker counts as standing on the right.
  const float side = attacker && attacker->position().x < here.x ? -1.0f : 1.0f;
  addForce = engine::Vec3::right() * (side * -DO.knockBackForce);
  for (const auto& effect : Particles) {
    if (engine::ParticleSystem* system = effect.get()) system->play();
  }
}

void TrainingDummy::fixed_update() {
  if (addForce == engine::Vec3{}) return;
  if (auto* body = get_component<engine::Rigidbody>()) body->set_velocity(addForce);
  addForce = {};
}

}  // namespace game
