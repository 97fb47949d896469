#pragma once
// GrapplingHook: the fighter's rope for the "Fly" move, on the player's model. The flying
// start's clip throws it (start_rope); while it is out, a ray along the aiming point's forward
// axis finds what it holds on to, a spring joint on the player root hangs him from that point
// and the line renderer draws the rope. Letting go of the fly button ends it (StopGrapple,
// endrope): the on-screen button calls them, and the release of the "Fly" key or pad button
// reaches them here through the input events.

#include <string_view>

#include "engine/anim/animator.h"
#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/handle.h"
#include "engine/core/layers.h"
#include "engine/core/type_registry.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/spring_joint.h"
#include "engine/render/line_renderer.h"

namespace game {

class GrapplingHook : public engine::Component {
 public:
  static constexpr std::string_view kTypeName = "GrapplingHook";
  static void bind(engine::TypeBuilder<GrapplingHook>& type);

  // The joint's settings while roped: it holds the fighter between d / kMaxShare and
  // d / kMinShare of the distance d to the point (the longer limit wins where they cross).
  static constexpr float kMaxShare = 0.85f;
  static constexpr float kMinShare = 0.01f;
  static constexpr float kRopeSpring = 4.5f;
  static constexpr float kRopeDamper = 7;
  static constexpr float kRopeMassScale = 4.5f;
  // How fast the drawn rope end runs out to the point.
  static constexpr float kReelSpeed = 8;

  void awake() override;
  void on_enable() override;
  void on_disable() override;
  void update() override;
  void late_update() override;

  void start_rope();
  void endrope();
  void StopGrapple();
  bool IsGrappling() const { return static_cast<bool>(joint); }
  engine::Vec3 GetGrapplePoint() const { return grapplePoint; }

  engine::Ref<engine::Animator> amin;
  engine::Ref<engine::Rigidbody> Rigid;
  engine::Ref<engine::LineRenderer> lr;
  engine::Vec3 currentGrapplePosition;
  engine::Vec3 grapplePoint;
  engine::LayerMask whatIsGrappleable;
  engine::ObjectRef gunTip;
  engine::ObjectRef Raycast_Shooting_point;
  engine::ObjectRef player;
  float maxDistance = 100;
  engine::Ref<engine::SpringJoint> joint;
  bool rooped = false;
  float spring = 10;
  float damper = 5;
  float massScale = 5;

 private:
  // Casts the aiming ray and hangs the joint from what it meets.
  void Aim();
  engine::SceneObject* Root() const;
  engine::SubscriptionId input_subscription_ = 0;
};

}  // namespace game
