#pragma once
// FireBaseScript, the instant power strike's fire: it fades in, burns for `Duration` seconds, fades
// out and removes itself. When it appears it pushes the bodies around it away; every enemy it
// touches dies at once, and when it stops every enemy still in the level dies too. Deaths go
// through the ordinary hit points, so the wave counting, drops and death announcements run as for
// any other death.
//
// FireConstantBaseScript is the looping variant: it never stops by itself and kills only what
// it touches.

#include <string_view>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/routine.h"
#include "engine/core/type_registry.h"
#include "engine/render/particle_system.h"

namespace game {

class FireBaseScript : public engine::Component {
 public:
  static constexpr std::string_view kTypeName = "FireBaseScript";
  static void bind(engine::TypeBuilder<FireBaseScript>& type);

  // More hit points than any unit has: the strike always kills.
  static constexpr int kStrikeDamage = 600000;
  static constexpr double kRemoveAfterStop = 2.0;  // seconds after the fade-out ends

  void awake() override;
  void start() override;
  void update() override;

  // Starts the fade-out and the final clean-up; a second call does nothing.
  void Stop();
  // A contact of the effect's collider (through its forwarder): an enemy dies on it.
  void HandleContact(engine::SceneObject& other);

  engine::Ref<engine::AudioSource> AudioSource;
  float StartTime = 1;
  float StopTime = 3;
  float Duration = 2;
  float ForceAmount = 0;
  float ForceRadius = 0;
  bool IsProjectile = false;
  std::vector<engine::Ref<engine::ParticleSystem>> ManualParticleSystems;
  bool Starting = true;
  float StartPercent = 0;
  bool Stopping = false;
  float StopPercent = 0;

 protected:
  // After each frame's timing: the looping variant follows the fade with its sound.
  virtual void AfterFrame() {}

 private:
  void PushBodiesAway();
  void StartParticleSystems();
  engine::Routine CleanUp();

  float start_timer_ = 0;
  float stop_timer_ = 0;
};

class FireConstantBaseScript : public FireBaseScript {
 public:
  using RegisteredBase = FireBaseScript;
  static constexpr std::string_view kTypeName = "FireConstantBaseScript";
  static void bind(engine::TypeBuilder<FireConstantBaseScript>& type);

  static constexpr float kForever = 1000000000.0f;

  void awake() override;
  void start() override;

  engine::Ref<engine::AudioSource> LoopingAudioSource;

 protected:
  void AfterFrame() override;
};

// Passes the contacts of the effect's collider (on a child of the effect) to the effect.
class FireCollisionForwardScript : public engine::Component {
 public:
  static constexpr std::string_view kTypeName = "FireCollisionForwardScript";
  static void bind(engine::TypeBuilder<FireCollisionForwardScript>& type);

  void on_trigger_enter(engine::Collider& other) override;
  void on_collision_enter(const engine::Collision& collision) override;

  engine::Ref<FireBaseScript> CollisionHandler;
};

void register_fire_types(engine::TypeRegistry& registry);

}  // namespace game
