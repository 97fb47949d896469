/*
 * Stores a rigid body's settings in plain fields and carries them, with velocities and forces, to
 * the Bullet body held by the physics world. The link is state_, which this code only tests and
 * reads: while it is null, setters just change fields and forces do nothing. A changed setting is
 * reported to the world through settings_changed, while velocity and force calls go through
 * live_state, which flushes such pending work before Bullet is touched. Velocities and forces
 * reach Bullet only for a dynamic body, and each of those calls also wakes it.
 */
#include "engine/physics/rigidbody.h"

#include <cmath>

#include "engine/core/scene_object.h"
#include "engine/physics/physics_system.h"
#include "engine/physics/physics_world.h"

namespace engine {

using physics_detail::from_bt;
using physics_detail::to_bt;

void Rigidbody::bind(TypeBuilder<Rigidbody>& type) {
  type.field("mass", &Rigidbody::mass_, "kilograms")
      .field("drag", &Rigidbody::drag_, "fraction of the velocity lost per second, 0 to 1")
      .field("angular_drag", &Rigidbody::angular_drag_, "fraction of the spin lost per second")
      .field("is_kinematic", &Rigidbody::is_kinematic_, "moved by code only, never pushed")
      .field("use_gravity", &Rigidbody::use_gravity_, "falls under the world's gravity")
      .field("detect_collisions", &Rigidbody::detect_collisions_,
             "takes part in contacts and triggers")
      .field("freeze_position_x", &Rigidbody::freeze_position_x_, "no movement along world x")
      .field("freeze_position_y", &Rigidbody::freeze_position_y_, "no movement along world y")
      .field("freeze_position_z", &Rigidbody::freeze_position_z_, "no movement along world z")
      .field("freeze_rotation_x", &Rigidbody::freeze_rotation_x_, "no turning about world x")
      .field("freeze_rotation_y", &Rigidbody::freeze_rotation_y_, "no turning about world y")
      .field("freeze_rotation_z", &Rigidbody::freeze_rotation_z_, "no turning about world z")
      .field("velocity", &Rigidbody::velocity_, "starting velocity, world space");
}

void Rigidbody::on_enable() {
  if (PhysicsSystem* physics = physics_of(*this)) physics->world().add_body(*this);
}

void Rigidbody::on_disable() {
  // A null state_ means the body is not in the world, so there is nothing to take out.
  if (!state_) return;
  if (PhysicsSystem* physics = engine().system<PhysicsSystem>()) {
    physics->world().remove_body(*this);
  }
}

void Rigidbody::settings_changed() {
  if (!state_) return;
  if (PhysicsSystem* physics = engine().system<PhysicsSystem>()) {
    physics->world().body_changed(*this);
  }
}

// Flushing first lets calls follow each other freely: after set_mass(5), an add_force in the same
// frame already pushes a 5 kg body. Outside the simulation it returns null before it asks for the
// physics system.
physics_detail::BodyState* Rigidbody::live_state() const {
  if (!state_) return nullptr;
  engine().system<PhysicsSystem>()->world().flush();
  return state_;
}

Vec3 Rigidbody::velocity() const {
  const auto* state = live_state();
  return state ? from_bt(state->rigid().getLinearVelocity()) : velocity_;
}

void Rigidbody::set_velocity(Vec3 velocity) {
  // Stored before the check, so a value set while the body is out of the simulation is kept for
  // its entry.
  velocity_ = velocity;
  if (!live_state() || !state_->proxy.dynamic) return;
  state_->rigid().setLinearVelocity(to_bt(velocity));
  state_->rigid().activate(true);
}

Vec3 Rigidbody::angular_velocity() const {
  const auto* state = live_state();
  return state ? from_bt(state->rigid().getAngularVelocity()) : angular_velocity_;
}

void Rigidbody::set_angular_velocity(Vec3 radians_per_second) {
  angular_velocity_ = radians_per_second;
  if (!live_state() || !state_->proxy.dynamic) return;
  state_->rigid().setAngularVelocity(to_bt(radians_per_second));
  state_->rigid().activate(true);
}

void Rigidbody::set_mass(float mass) {
  // An unchanged value returns early, which spares the world a rebuild of the body.
  if (mass_ == mass) return;
  mass_ = mass;
  settings_changed();
}

void Rigidbody::set_drag(float drag) {
  drag_ = drag;
  settings_changed();
}

void Rigidbody::set_angular_drag(float drag) {
  angular_drag_ = drag;
  settings_changed();
}

void Rigidbody::set_is_kinematic(bool kinematic) {
  if (is_kinematic_ == kinematic) return;
  is_kinematic_ = kinematic;
  settings_changed();
}

void Rigidbody::set_use_gravity(bool use) {
  if (use_gravity_ == use) return;
  use_gravity_ = use;
  settings_changed();
}

void Rigidbody::set_detect_collisions(bool detect) {
  if (detect_collisions_ == detect) return;
  detect_collisions_ = detect;
  settings_changed();
}

RigidbodyConstraints Rigidbody::constraints() const {
  uint32_t bits = 0;
  // Array order decides the bits, so it must agree with the flag values that set_constraints tests
  // by name. Freezing position y and rotation x sets bits 1 and 3, giving 2 + 8 = 10.
  const bool flags[] = {freeze_position_x_, freeze_position_y_, freeze_position_z_,
                        freeze_rotation_x_, freeze_rotation_y_, freeze_rotation_z_};
  for (uint32_t i = 0; i < 6; ++i) {
    if (flags[i]) bits |= 1u << i;
  }
  return static_cast<RigidbodyConstraints>(bits);
}

void Rigidbody::set_constraints(RigidbodyConstraints c) {
  freeze_position_x_ = has_flag(c, RigidbodyConstraints::kFreezePositionX);
  freeze_position_y_ = has_flag(c, RigidbodyConstraints::kFreezePositionY);
  freeze_position_z_ = has_flag(c, RigidbodyConstraints::kFreezePositionZ);
  freeze_rotation_x_ = has_flag(c, RigidbodyConstraints::kFreezeRotationX);
  freeze_rotation_y_ = has_flag(c, RigidbodyConstraints::kFreezeRotationY);
  freeze_rotation_z_ = has_flag(c, RigidbodyConstraints::kFreezeRotationZ);
  settings_changed();
}

namespace {
// Forces wait for the step; impulses change the velocity now.
void push(btRigidBody& rigid, Vec3 v, ForceMode mode, const btVector3* at) {
  // Bullet keeps the inverse mass, where 0 means immovable; that case gets mass 0 here instead of
  // a division by zero.
  const float mass = rigid.getInvMass() > 0 ? 1.0f / rigid.getInvMass() : 0.0f;
  btVector3 value = to_bt(v);
  // Bullet divides by mass when it applies a force or impulse, so these two modes multiply by it
  // first. At 2 kg, a velocity change of 3 becomes an impulse of 6, and Bullet turns that back
  // into 3.
  if (mode == ForceMode::kAcceleration || mode == ForceMode::kVelocityChange) value *= mass;
  const bool now = mode == ForceMode::kImpulse || mode == ForceMode::kVelocityChange;
  if (at) {
    now ? rigid.applyImpulse(value, *at) : rigid.applyForce(value, *at);
  } else {
    now ? rigid.applyCentralImpulse(value) : rigid.applyCentralForce(value);
  }
  // Bullet does not move a sleeping body, so without this a push on a resting one would not show.
  rigid.activate(true);
}
}  // namespace

void Rigidbody::add_force(Vec3 force, ForceMode mode) {
  if (!live_state() || !state_->proxy.dynamic) return;
  push(state_->rigid(), force, mode, nullptr);
}

void Rigidbody::add_force_at_position(Vec3 force, Vec3 world_point, ForceMode mode) {
  if (!live_state() || !state_->proxy.dynamic) return;
  // Bullet wants the point as an offset from the centre of mass in world axes; this lever arm is
  // what makes an off-centre push also spin the body.
  const btVector3 rel = to_bt(world_point) - state_->rigid().getCenterOfMassPosition();
  push(state_->rigid(), force, mode, &rel);
}

void Rigidbody::add_torque(Vec3 torque, ForceMode mode) {
  if (!live_state() || !state_->proxy.dynamic) return;
  btRigidBody& rigid = state_->rigid();
  btVector3 value = to_bt(torque);
  if (mode == ForceMode::kAcceleration || mode == ForceMode::kVelocityChange) {
    // Turn an angular acceleration into a torque through the body's inertia.
    const btVector3 inv = rigid.getInvInertiaDiagLocal();
    const btMatrix3x3& basis = rigid.getWorldTransform().getBasis();
    // The inertia is diagonal only in the body's own axes. Vector times matrix multiplies by the
    // transpose, which for a rotation is the inverse, so this turns the world vector into local
    // axes.
    btVector3 local = value * basis;
    // With an inverse inertia of 0.5, an angular acceleration of 4 needs a torque of 4 / 0.5 = 8.
    // An axis with inverse inertia 0 cannot turn and gets no torque.
    for (int i = 0; i < 3; ++i)
      local[i] = inv[i] > 0 ? local[i] / inv[i] : 0;
    value = basis * local;
  }
  if (mode == ForceMode::kImpulse || mode == ForceMode::kVelocityChange) {
    rigid.applyTorqueImpulse(value);
  } else {
    rigid.applyTorque(value);
  }
  rigid.activate(true);
}

void Rigidbody::add_explosion_force(float force, Vec3 centre, float radius, float upwards_modifier,
                                    ForceMode mode) {
  if (!live_state() || !state_->proxy.dynamic) return;
  const Vec3 com = world_center_of_mass();
  const float distance = Vec3::distance(com, centre);
  if (radius > 0 && distance > radius) return;
  // Range and fade use the real centre, not the lowered one. A body 3 away with radius 10 gets 0.7
  // of the force; a radius of 0 skips both the limit and the division.
  const float fade = radius > 0 ? 1.0f - distance / radius : 1.0f;
  // With up as +y, a body at (3, 0, 0), a centre at the origin and a modifier of 4 give (3, 4, 0),
  // normalized to (0.6, 0.8, 0).
  Vec3 dir = com - (centre - Vec3::up() * upwards_modifier);
  // When the body sits on the lowered centre there is no direction to normalize, so it is pushed
  // straight up.
  dir = dir.sqr_length() > kEpsilon ? dir.normalized() : Vec3::up();
  push(state_->rigid(), dir * (force * fade), mode, nullptr);
}

Vec3 Rigidbody::position() const {
  return object().position();
}

void Rigidbody::set_position(Vec3 position) {
  // teleport receives only the body's state, so the new pose must already be on the object when it
  // is called.
  object().set_position(position);
  if (live_state()) engine().system<PhysicsSystem>()->world().teleport(*state_);
}

Quat Rigidbody::rotation() const {
  return object().rotation();
}

void Rigidbody::set_rotation(Quat rotation) {
  object().set_rotation(rotation);
  if (live_state()) engine().system<PhysicsSystem>()->world().teleport(*state_);
}

Vec3 Rigidbody::world_center_of_mass() const {
  const auto* state = live_state();
  return state ? from_bt(state->rigid().getCenterOfMassPosition()) : object().position();
}

bool Rigidbody::is_sleeping() const {
  return state_ && state_->rigid().getActivationState() == ISLAND_SLEEPING;
}

void Rigidbody::wake_up() {
  if (state_) state_->rigid().activate(true);
}

}  // namespace engine
