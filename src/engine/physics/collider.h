#pragma once
// The base of the 3D colliders. A collider belongs to the nearest enabled Rigidbody on its own
// object or above it; several colliders under one body make one compound shape. A collider
// with no body above it is static. The component's enabled switch is the collider's.
//
// Size, centre and trigger changes made at run time take effect at the next physics step or
// query. The object's scale is read when the shape is built (on enable and on such changes).

#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/type_registry.h"
#include "engine/physics/physics_types.h"

namespace engine {

namespace physics_detail {
struct ColliderState;
class PhysicsWorld;
}  // namespace physics_detail

// What a collider looks like, in its own object's space (before the object's scale).
struct ColliderShape {
  enum class Kind { kBox, kSphere, kCapsule, kMesh };
  Kind kind = Kind::kBox;
  Vec3 size = Vec3::one();  // box: full size
  float radius = 0.5f;      // sphere, capsule
  float height = 2.0f;      // capsule: full height, caps included
  ColliderAxis axis = ColliderAxis::kY;
  const std::vector<Vec3>* vertices = nullptr;  // mesh
  const std::vector<int>* triangles = nullptr;  // mesh: three vertex indices per triangle
  bool convex = false;                          // mesh: use the convex hull of the vertices
};

class Collider : public Component {
 public:
  static constexpr std::string_view kTypeName = "Collider";
  static void bind(TypeBuilder<Collider>& type);

  bool is_trigger() const { return is_trigger_; }
  void set_is_trigger(bool trigger);
  // Offset of the shape's centre from the object, in the object's space.
  Vec3 center() const { return center_; }
  void set_center(Vec3 center);
  // Surface friction, multiplied with the other surface's: 0 slides freely (a fighter whose
  // velocity is set each step), 1 grips. A body uses the friction of its first collider.
  float friction() const { return friction_; }
  void set_friction(float friction);

  // The body this collider currently belongs to; null for a static collider or one that is
  // not in the simulation (disabled, inactive, or physics not installed).
  Rigidbody* attached_rigidbody() const;
  // The object that moves as one with this collider: its body's object, else its own (a
  // unit's limb collider answers with the unit).
  SceneObject& body_object() const;
  // The world-space box around the collider as the simulation sees it; around the object's
  // position with zero size while the collider is not in the simulation.
  ColliderBounds bounds() const;

  virtual ColliderShape shape() const = 0;

  void on_enable() override;
  void on_disable() override;

 protected:
  // Call after any change that alters the shape.
  void shape_changed();

 private:
  friend class physics_detail::PhysicsWorld;
  physics_detail::ColliderState* state_ = nullptr;
  bool is_trigger_ = false;
  Vec3 center_;
  float friction_ = 0.6f;
};

}  // namespace engine
