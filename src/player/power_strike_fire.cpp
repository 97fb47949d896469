/*
 * Runs a fire through fade-in, burning and fade-out, damaging tagged enemies on contact and once
 * more when it stops. update() advances the timers and calls Stop() when Duration is used up;
 * Stop() starts the CleanUp() routine, which strikes the remaining enemies, waits and destroys the
 * object. Contacts come from forwarder components in the effect's hierarchy, which start() links
 * to the fire. The looping variant reuses this cycle with a huge Duration and a sound whose volume
 * follows the fade.
 */
#include "player/power_strike_fire.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_system.h"
#include "engine/physics/physics_types.h"
#include "engine/physics/rigidbody.h"
#include "units/health_system.h"

namespace game {

namespace {
constexpr std::string_view kFireLayer = "FireLayer";
constexpr std::string_view kEnemyTag = "Enemy";
constexpr float kFirstParticleDelay = 0.01f;

// The tag alone does not make an object vulnerable: without a HealthSystem it is passed over.
void Strike(engine::SceneObject& enemy) {
  if (auto* health = enemy.get_component<HealthSystem>())
    health->SubstractHealth(FireBaseScript::kStrikeDamage);
}

// Fire passes through fire: two strikes at once do not push each other about.
void KeepFireApart(engine::Engine& engine) {
  if (auto* physics = engine.system<engine::PhysicsSystem>()) {
    const int layer = physics->layer_by_name(kFireLayer);
    // The rule is set for the layer as a whole, not for one fire, so each further fire merely sets
    // it again.
    if (layer >= 0) physics->ignore_layer_collision(layer, layer);
  }
}
}  // namespace

void FireBaseScript::bind(engine::TypeBuilder<FireBaseScript>& type) {
  type.field("AudioSource", &FireBaseScript::AudioSource, "played once when the fire starts")
      .field("StartTime", &FireBaseScript::StartTime, "seconds of fade-in")
      .field("StopTime", &FireBaseScript::StopTime, "seconds of fade-out")
      .field("Duration", &FireBaseScript::Duration, "seconds the fire burns")
      .field("ForceAmount", &FireBaseScript::ForceAmount, "push when the fire appears")
      .field("ForceRadius", &FireBaseScript::ForceRadius, "reach of that push")
      .field("IsProjectile", &FireBaseScript::IsProjectile, "flies from the launcher")
      .field("ManualParticleSystems", &FireBaseScript::ManualParticleSystems,
             "particle systems the fire does not start itself")
      .field("Starting", &FireBaseScript::Starting)
      .field("StartPercent", &FireBaseScript::StartPercent)
      .field("Stopping", &FireBaseScript::Stopping)
      .field("StopPercent", &FireBaseScript::StopPercent)
      .operation("Stop", &FireBaseScript::Stop);
}

void FireBaseScript::awake() {
  Starting = true;
  KeepFireApart(engine());
}

void FireBaseScript::start() {
  if (engine::AudioSource* sound = AudioSource.get()) sound->play();
  // Both values must be positive, and both default to 0, so a fire pushes nothing unless it is set
  // up to.
  if (ForceRadius > 0 && ForceAmount > 0) PushBodiesAway();
  StartParticleSystems();
  // A forwarder without a handler drops its contacts, so touching enemies count only once this
  // link is made.
  for (auto* forwarder : object().get_components_in_children<FireCollisionForwardScript>(true))
    forwarder->CollisionHandler = this;
}

void FireBaseScript::PushBodiesAway() {
  auto* physics = engine().system<engine::PhysicsSystem>();
  if (!physics) return;
  const engine::Vec3 centre = object().position();
  std::vector<engine::Rigidbody*> pushed;
  for (engine::Collider* collider : physics->overlap_sphere(centre, ForceRadius)) {
    engine::Rigidbody* body = collider->attached_rigidbody();
    // The sphere query returns colliders, not bodies: a body with three colliders in reach must
    // still get one push, not three. Colliders without a rigidbody cannot be pushed.
    if (!body || std::find(pushed.begin(), pushed.end(), body) != pushed.end()) continue;
    pushed.push_back(body);
    body->add_explosion_force(ForceAmount, centre, ForceRadius);
  }
}

void FireBaseScript::StartParticleSystems() {
  for (auto* system : object().get_components_in_children<engine::ParticleSystem>(true)) {
    const bool manual = std::any_of(ManualParticleSystems.begin(), ManualParticleSystems.end(),
                                    [system](const auto& ref) { return ref.get() == system; });
    if (manual) continue;
    // A delay already set on the system is kept; only an exact zero is replaced.
    if (system->start_delay == 0) system->start_delay = kFirstParticleDelay;
    system->play();
  }
}

void FireBaseScript::update() {
  const auto dt = static_cast<float>(engine().time().delta_time());
  // Duration runs during the fade-in as well, but is tested only after it. With StartTime 1 and
  // Duration 2 the fire stops after about 2 seconds; with StartTime 3 it would last about 3.
  Duration -= dt;
  // Tested before Starting, so a Stop() during the fade-in takes over at once although Starting is
  // still true.
  if (Stopping) {
    stop_timer_ += dt;
    // With a StopTime of 0 this test fails at once, so the division never sees a zero divisor; the
    // StartTime test below does the same.
    if (stop_timer_ < StopTime) StopPercent = stop_timer_ / StopTime;
  } else if (Starting) {
    start_timer_ += dt;
    if (start_timer_ >= StartTime)
      Starting = false;
    else
      StartPercent = start_timer_ / StartTime;
  } else if (Duration <= 0) {
    Stop();
  }
  // Runs last so that a derived fire sees this frame's flags and percentages.
  AfterFrame();
}

void FireBaseScript::Stop() {
  // Stop() is also a bound operation, so it can be called at other times than update() does; a
  // second CleanUp() would strike and destroy again.
  if (Stopping) return;
  Stopping = true;
  for (auto* system : object().get_components_in_children<engine::ParticleSystem>(true))
    system->stop();
  start_routine(CleanUp(), "CleanUp");
}

engine::Routine FireBaseScript::CleanUp() {
  // Whatever the fire did not touch still dies when it goes out.
  for (engine::SceneObject* enemy : engine().find_all_with_tag(kEnemyTag))
    Strike(*enemy);
  // The strikes come before this wait, so enemies are hit as the fade-out begins. With StopTime 3
  // the object goes 5 seconds later.
  co_await engine::wait_seconds(StopTime + kRemoveAfterStop);
  engine().destroy(object());
}

void FireBaseScript::HandleContact(engine::SceneObject& other) {
  if (other.tag() != kEnemyTag) return;
  if (auto* body = other.get_component<engine::Rigidbody>()) {
    body->set_detect_collisions(false);
    // A body that no longer collides has no ground to rest on, so its gravity goes off together
    // with its collisions.
    body->set_use_gravity(false);
  }
  Strike(other);
}

void FireConstantBaseScript::bind(engine::TypeBuilder<FireConstantBaseScript>& type) {
  type.field("LoopingAudioSource", &FireConstantBaseScript::LoopingAudioSource,
             "the burning sound, faded in and out with the fire");
}

void FireConstantBaseScript::awake() {
  FireBaseScript::awake();
  // Replaces any Duration set on the object. Near a billion, neighbouring float values are 64
  // apart, so subtracting a frame's time leaves it unchanged and update() never sees it run out.
  Duration = kForever;
}

void FireConstantBaseScript::start() {
  FireBaseScript::start();
  if (engine::AudioSource* loop = LoopingAudioSource.get()) {
    loop->loop = true;
    // Silent before play(), so the sound rises with StartPercent instead of beginning at full
    // volume.
    loop->volume = 0;
    loop->play();
  }
}

void FireConstantBaseScript::AfterFrame() {
  engine::AudioSource* loop = LoopingAudioSource.get();
  if (!loop) return;
  // Stopping takes precedence here as in update(). A StopPercent of 0.25 gives a volume of 0.75.
  loop->volume = Stopping ? 1 - StopPercent : (Starting ? StartPercent : 1);
}

void FireCollisionForwardScript::bind(engine::TypeBuilder<FireCollisionForwardScript>& type) {
  type.field("CollisionHandler", &FireCollisionForwardScript::CollisionHandler);
}

// Trigger and solid contacts both end in HandleContact(), so the effect's collider may be of
// either kind.
void FireCollisionForwardScript::on_trigger_enter(engine::Collider& other) {
  if (FireBaseScript* fire = CollisionHandler.get()) fire->HandleContact(other.body_object());
}

void FireCollisionForwardScript::on_collision_enter(const engine::Collision& collision) {
  if (!collision.object) return;
  if (FireBaseScript* fire = CollisionHandler.get()) fire->HandleContact(*collision.object);
}

void register_fire_types(engine::TypeRegistry& registry) {
  registry.add<FireBaseScript>();
  registry.add<FireConstantBaseScript>();
  registry.add<FireCollisionForwardScript>();
}

}  // namespace game
