/*
 * Moves 2D bodies by simple integration of velocity, without a Bullet body; enabling and disabling
 * adds them to and removes them from the 2D physics.
 */
#include "engine/physics/rigidbody_2d.h"

#include "engine/core/scene_object.h"
#include "engine/physics/physics_system.h"

namespace engine {

void Rigidbody2D::bind(TypeBuilder<Rigidbody2D>& type) {
  type.field("velocity", &Rigidbody2D::velocity_, "units per second in x and y")
      .field("gravity_scale", &Rigidbody2D::gravity_scale_, "multiplies the 2D gravity")
      .field("body_type", &Rigidbody2D::body_type_, "Dynamic, Kinematic or Static");
}

void Rigidbody2D::advance(Vec2 gravity, float seconds) {
  if (body_type_ == BodyType2D::kStatic) return;
  // Velocity changes before position, so from rest under gravity -10 at scale 1, a 0.1 s step
  // gives velocity -1 and moves y by -0.1.
  if (body_type_ == BodyType2D::kDynamic) velocity_ += gravity * (gravity_scale_ * seconds);
  if (velocity_ == Vec2::zero()) return;
  const Vec3 p = object().position();
  object().set_position({p.x + velocity_.x * seconds, p.y + velocity_.y * seconds, p.z});
}

void Rigidbody2D::on_enable() {
  if (PhysicsSystem* physics = physics_of(*this)) physics->physics_2d().add(*this);
}

void Rigidbody2D::on_disable() {
  if (PhysicsSystem* physics = engine().system<PhysicsSystem>()) {
    physics->physics_2d().remove(*this);
  }
}

}  // namespace engine
