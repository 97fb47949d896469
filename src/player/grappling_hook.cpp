/*
 * Runs a rope as a spring joint on the root object plus a two-point line. start_rope adds the
 * joint and sets rooped; while that flag is up, update casts the aiming ray again every frame and
 * moves the joint's anchor to what it hits, and late_update redraws the line. endrope only drops
 * the flag, whereas StopGrapple also destroys the joint and empties the line.
 */
#include "player/grappling_hook.h"

#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/physics/physics_system.h"
#include "player/input_manager.h"

namespace game {

void GrapplingHook::bind(engine::TypeBuilder<GrapplingHook>& type) {
  type.field("lr", &GrapplingHook::lr, "the line renderer that draws the rope")
      .field("whatIsGrappleable", &GrapplingHook::whatIsGrappleable, "layers the rope holds on")
      .field("gunTip", &GrapplingHook::gunTip, "where the rope leaves the hand")
      .field("Raycast_Shooting_point", &GrapplingHook::Raycast_Shooting_point,
             "the aiming ray's origin; its forward axis aims")
      .field("player", &GrapplingHook::player, "the player root the joint goes on")
      .field("maxDistance", &GrapplingHook::maxDistance, "reach of the aiming ray")
      .field("spring", &GrapplingHook::spring)
      .field("damper", &GrapplingHook::damper)
      .field("massScale", &GrapplingHook::massScale)
      .operation("start_rope", &GrapplingHook::start_rope)
      .operation("endrope", &GrapplingHook::endrope)
      .operation("StopGrapple", &GrapplingHook::StopGrapple);
}

void GrapplingHook::awake() {
  // Only empty references are filled in, so ones already set stay.
  if (!amin) amin = get_component<engine::Animator>();
  if (engine::SceneObject* parent = object().parent()) {
    if (!Rigid) Rigid = parent->get_component<engine::Rigidbody>();
  }
}

void GrapplingHook::on_enable() {
  input_subscription_ = InputManager::events(engine()).onInputEvent.subscribe(
      *this, [this](const std::string& action, BUTTONSTATE state) {
        if (action != "Fly" || state != BUTTONSTATE::RELEASE) return;
        StopGrapple();
        endrope();
      });
}

void GrapplingHook::on_disable() {
  InputManager::events(engine()).onInputEvent.unsubscribe(input_subscription_);
  // Once unsubscribed, no release event can end the rope, so a joint left here would go on pulling
  // at the root.
  StopGrapple();
}

engine::SceneObject* GrapplingHook::Root() const {
  if (engine::SceneObject* p = player.get()) return p;
  return object().parent();
}

void GrapplingHook::start_rope() {
  engine::SceneObject* root = Root();
  if (!root) return;
  // A joint left by endrope is used again, so a second throw does not add another.
  if (!joint) joint = &root->add_component<engine::SpringJoint>();
  rooped = true;
}

void GrapplingHook::update() {
  if (rooped) Aim();
}

void GrapplingHook::Aim() {
  const engine::SceneObject* aim = Raycast_Shooting_point.get();
  auto* physics = engine().system<engine::PhysicsSystem>();
  engine::SpringJoint* spring_joint = joint.get();
  if (!aim || !physics || !spring_joint) return;
  const auto hit = physics->raycast(aim->position(), aim->forward(), maxDistance, whatIsGrappleable,
                                    engine::QueryTriggers::kIgnore);
  // A miss leaves the last point and joint settings in force, so the rope keeps its earlier hold.
  if (!hit) return;
  grapplePoint = hit->point;
  spring_joint->set_auto_configure_connected_anchor(false);
  spring_joint->set_connected_anchor(grapplePoint);
  const float d = engine::Vec3::distance(Root()->position(), grapplePoint);
  // Both shares are below 1, so dividing lengthens: at d = 8.5 the max is 10 and the min 850.
  spring_joint->set_max_distance(d / kMaxShare);
  spring_joint->set_min_distance(d / kMinShare);
  spring_joint->set_spring(kRopeSpring);
  spring_joint->set_damper(kRopeDamper);
  spring_joint->set_mass_scale(kRopeMassScale);
  if (engine::LineRenderer* line = lr.get()) line->set_position_count(2);
  if (const engine::SceneObject* tip = gunTip.get()) currentGrapplePosition = tip->position();
}

void GrapplingHook::late_update() {
  if (!rooped || !joint) return;
  const float t = kReelSpeed * static_cast<float>(engine().time().delta_time());
  // At 60 frames a second t is about 0.13, the share of the remaining gap closed in one step.
  currentGrapplePosition = engine::Vec3::lerp(currentGrapplePosition, grapplePoint, t);
  engine::LineRenderer* line = lr.get();
  const engine::SceneObject* aim = Raycast_Shooting_point.get();
  if (!line || !aim) return;
  line->set_position(0, aim->position());
  line->set_position(1, grapplePoint);
}

void GrapplingHook::endrope() {
  // The joint stays, and IsGrappling stays true with it, until StopGrapple runs.
  rooped = false;
}

void GrapplingHook::StopGrapple() {
  rooped = false;
  if (engine::LineRenderer* line = lr.get()) line->set_position_count(0);
  if (engine::SpringJoint* j = joint.get()) engine().destroy(*j);
  // Clearing the reference makes IsGrappling false at once and lets the next start_rope add a
  // fresh joint, whenever the destroyed one actually goes.
  joint.reset();
}

}  // namespace game
