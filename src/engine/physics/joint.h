#pragma once
// The base of the joints. A joint sits on an object with a Rigidbody and ties it to
// `connected_body`, or to a fixed point in the world when there is none. Anchors are in the
// space of their body's object; with no connected body the connected anchor is a world point.
// With auto_configure_connected_anchor the connected anchor is set, when the joint starts
// working, to wherever the own anchor is at that moment. A joint whose connected body is
// destroyed stops holding anything (it does not fall back to the world).

#include <string_view>

#include "engine/core/component.h"
#include "engine/core/type_registry.h"
#include "engine/physics/physics_types.h"

namespace engine {

namespace physics_detail {
struct JointState;
class PhysicsWorld;
}  // namespace physics_detail

class Joint : public Component {
 public:
  static constexpr std::string_view kTypeName = "Joint";
  static void bind(TypeBuilder<Joint>& type);

  Rigidbody* connected_body() const;
  void set_connected_body(Rigidbody* body);
  Vec3 anchor() const { return anchor_; }
  void set_anchor(Vec3 anchor);
  Vec3 connected_anchor() const { return connected_anchor_; }
  void set_connected_anchor(Vec3 anchor);
  bool auto_configure_connected_anchor() const { return auto_configure_connected_anchor_; }
  void set_auto_configure_connected_anchor(bool on);
  // The body on the joint's own object; null when there is none.
  Rigidbody* body() const;

  void on_enable() override;
  void on_disable() override;

 protected:
  void settings_changed();

 private:
  friend class physics_detail::PhysicsWorld;
  physics_detail::JointState* state_ = nullptr;
  Ref<Rigidbody> connected_body_;
  Vec3 anchor_;
  Vec3 connected_anchor_;
  bool auto_configure_connected_anchor_ = true;
};

}  // namespace engine
