#pragma once
// A rigid body: makes its object (and the colliders on it and below it, up to the next body)
// move under forces, gravity and contacts. The body starts where its object is; each physics
// step it follows an object that code has moved, and after the step it writes its pose back.
// A kinematic body is moved only by code (its object's transform) and pushes dynamic bodies
// without being pushed. Velocities and forces are in world space; angular values in radians.

#include <string_view>

#include "engine/core/component.h"
#include "engine/core/type_registry.h"
#include "engine/physics/physics_types.h"

namespace engine {

namespace physics_detail {
struct BodyState;
class PhysicsWorld;
}  // namespace physics_detail

class Rigidbody : public Component {
 public:
  static constexpr std::string_view kTypeName = "Rigidbody";
  static void bind(TypeBuilder<Rigidbody>& type);

  Vec3 velocity() const;
  void set_velocity(Vec3 velocity);
  Vec3 angular_velocity() const;
  void set_angular_velocity(Vec3 radians_per_second);

  float mass() const { return mass_; }
  void set_mass(float mass);
  // Fraction of the velocity lost per second, 0 to 1.
  float drag() const { return drag_; }
  void set_drag(float drag);
  float angular_drag() const { return angular_drag_; }
  void set_angular_drag(float drag);

  bool is_kinematic() const { return is_kinematic_; }
  void set_is_kinematic(bool kinematic);
  bool use_gravity() const { return use_gravity_; }
  void set_use_gravity(bool use);
  // Off: the body's colliders take part in no contacts or triggers (queries still find them).
  bool detect_collisions() const { return detect_collisions_; }
  void set_detect_collisions(bool detect);
  RigidbodyConstraints constraints() const;
  void set_constraints(RigidbodyConstraints constraints);

  void add_force(Vec3 force, ForceMode mode = ForceMode::kForce);
  void add_force_at_position(Vec3 force, Vec3 world_point, ForceMode mode = ForceMode::kForce);
  void add_torque(Vec3 torque, ForceMode mode = ForceMode::kForce);
  // A push away from `centre` that fades linearly to nothing at `radius` (radius 0: no fade);
  // a body whose centre is farther than `radius` is not pushed. `upwards_modifier` lowers the
  // apparent centre by that much so the push also lifts.
  void add_explosion_force(float force, Vec3 centre, float radius, float upwards_modifier = 0,
                           ForceMode mode = ForceMode::kForce);

  // The body's pose, which is its object's pose.
  Vec3 position() const;
  void set_position(Vec3 position);
  Quat rotation() const;
  void set_rotation(Quat rotation);
  Vec3 world_center_of_mass() const;
  bool is_sleeping() const;
  void wake_up();

  void on_enable() override;
  void on_disable() override;

 private:
  friend class physics_detail::PhysicsWorld;
  // Tells the world that a setting changed that needs the body rebuilt.
  void settings_changed();
  // The body's state with pending changes applied; null while not in the simulation.
  physics_detail::BodyState* live_state() const;

  physics_detail::BodyState* state_ = nullptr;
  float mass_ = 1.0f;
  float drag_ = 0.0f;
  float angular_drag_ = 0.05f;
  bool is_kinematic_ = false;
  bool use_gravity_ = true;
  bool detect_collisions_ = true;
  bool freeze_position_x_ = false, freeze_position_y_ = false, freeze_position_z_ = false;
  bool freeze_rotation_x_ = false, freeze_rotation_y_ = false, freeze_rotation_z_ = false;
  // Kept while the body is not in the simulation, handed over when it enters.
  Vec3 velocity_;
  Vec3 angular_velocity_;
};

}  // namespace engine
