/*
 * Connects a collider component to the 3D physics world. Enabling adds it to the world, disabling
 * removes it, and setters report changes in between. A null state_ marks a collider the world does
 * not hold, and then changes are merely stored. Queries flush the world first so that they answer
 * for pending changes too.
 */
#include "engine/physics/collider.h"

#include "engine/core/scene_object.h"
#include "engine/physics/physics_system.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"

namespace engine {

void Collider::bind(TypeBuilder<Collider>& type) {
  type.field("is_trigger", &Collider::is_trigger_,
             "reports overlaps through the trigger hooks instead of colliding")
      .field("center", &Collider::center_, "offset of the shape from the object, object space")
      .field("friction", &Collider::friction_,
             "surface friction, multiplied with the other surface's; 0 slides freely");
}

void Collider::set_friction(float friction) {
  if (friction_ == friction) return;
  friction_ = friction;
  shape_changed();
}

void Collider::set_is_trigger(bool trigger) {
  if (is_trigger_ == trigger) return;
  is_trigger_ = trigger;
  shape_changed();
}

void Collider::set_center(Vec3 center) {
  if (center_ == center) return;
  center_ = center;
  shape_changed();
}

// Goes through attached_rigidbody(), so this call may flush the world as well.
SceneObject& Collider::body_object() const {
  Rigidbody* body = attached_rigidbody();
  return body ? body->object() : object();
}

Rigidbody* Collider::attached_rigidbody() const {
  if (!state_) return nullptr;
  engine().system<PhysicsSystem>()->world().flush();
  // state_ is tested again because the flush runs world code that has access to it, and a collider
  // can have a state without a proxy.
  return state_ && state_->proxy ? state_->proxy->body : nullptr;
}

ColliderBounds Collider::bounds() const {
  if (PhysicsSystem* physics = engine().system<PhysicsSystem>(); physics && state_) {
    physics->world().flush();
    if (state_ && state_->proxy) return physics->world().bounds_of(*state_);
  }
  // Reached without physics, without a state, or when the flush left no proxy.
  return {object().position(), Vec3::zero()};
}

void Collider::on_enable() {
  if (PhysicsSystem* physics = physics_of(*this)) physics->world().add_collider(*this);
}

void Collider::on_disable() {
  if (!state_) return;
  if (PhysicsSystem* physics = engine().system<PhysicsSystem>()) {
    physics->world().remove_collider(*this);
  }
}

// Setters call this after storing the value. Before on_enable() there is nothing to update, as the
// world gets the whole collider when it is added.
void Collider::shape_changed() {
  if (!state_) return;
  if (PhysicsSystem* physics = engine().system<PhysicsSystem>()) {
    physics->world().collider_changed(*this);
  }
}

}  // namespace engine
