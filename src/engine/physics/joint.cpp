/*
 * Keeps a joint's settings and its place in the physics world. Enabling adds the joint to the
 * world, disabling removes it, and each setter stores its value and then reports the change. While
 * state_ is null the world does not hold the joint, so changes wait in the fields until it is
 * added.
 */
#include "engine/physics/joint.h"

#include "engine/core/scene_object.h"
#include "engine/physics/physics_system.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/spring_joint.h"

namespace engine {

void Joint::bind(TypeBuilder<Joint>& type) {
  type.field("connected_body", &Joint::connected_body_, "the other body; none: the world")
      .field("anchor", &Joint::anchor_, "the joint's point on this object, object space")
      .field("connected_anchor", &Joint::connected_anchor_,
             "the point on the connected body (its object's space), or a world point")
      .field("auto_configure_connected_anchor", &Joint::auto_configure_connected_anchor_,
             "set the connected anchor to where the anchor is when the joint starts");
}

Rigidbody* Joint::connected_body() const {
  return connected_body_.get();
}

void Joint::set_connected_body(Rigidbody* body) {
  // Held through a Ref rather than a raw pointer; connected_body() reads it anew on each call.
  connected_body_ = Ref<Rigidbody>(body);
  settings_changed();
}

void Joint::set_anchor(Vec3 anchor) {
  anchor_ = anchor;
  settings_changed();
}

void Joint::set_connected_anchor(Vec3 anchor) {
  connected_anchor_ = anchor;
  settings_changed();
}

void Joint::set_auto_configure_connected_anchor(bool on) {
  auto_configure_connected_anchor_ = on;
  settings_changed();
}

// Looks on the joint's own object only, not on its parents, unlike a collider's search for its
// body.
Rigidbody* Joint::body() const {
  return object().get_component<Rigidbody>();
}

void Joint::on_enable() {
  if (PhysicsSystem* physics = physics_of(*this)) {
    // The cast yields null for a joint that is not a spring, which tells the world which kind it
    // is adding.
    physics->world().add_joint(*this, dynamic_cast<SpringJoint*>(this));
  }
}

void Joint::on_disable() {
  if (!state_) return;
  if (PhysicsSystem* physics = engine().system<PhysicsSystem>()) {
    physics->world().remove_joint(*this);
  }
}

void Joint::settings_changed() {
  if (!state_) return;
  if (PhysicsSystem* physics = engine().system<PhysicsSystem>()) {
    physics->world().joint_changed(*this);
  }
}

}  // namespace engine
