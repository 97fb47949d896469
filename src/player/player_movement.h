#pragma once
// Moves the player's fighter on the street: walking and running along x, stepping in depth
// inside a fixed band, jumping with limited air control, landing, and turning to face the way
// it goes. It sets the root body's velocity once per physics step and drives the locomotion
// parameters through the model's animation facade. Outside its movement states it does nothing:
// attacks, hits and knockdowns belong to the combat components.

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/layers.h"
#include "engine/core/scene_shape_watch.h"
#include "engine/core/type_registry.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/rigidbody.h"
#include "player/input_manager.h"
#include "units/unit_animator.h"
#include "units/unit_state.h"

namespace game {

class UIJoystick;

class PlayerMovement : public engine::Component {
 public:
  static constexpr std::string_view kTypeName = "PlayerMovement";
  static void bind(engine::TypeBuilder<PlayerMovement>& type);

  // The street's depth band: beyond it only movement back into the band is allowed.
  static constexpr float kDepthBand = 2.5f;

  engine::Ref<UnitAnimator> animator;
  engine::Ref<engine::Rigidbody> rb;
  engine::Ref<UnitState> playerState;
  engine::Ref<engine::CapsuleCollider> capsule;

  float walkSpeed = 3;
  float runSpeed = 6;
  float ZSpeed = 1.5f;
  float JumpForce = 8;
  bool AllowDepthJumping = false;
  float AirAcceleration = 3;
  float AirMaxSpeed = 3;
  float rotationSpeed = 15;      // radians per second on the ground
  float jumpRotationSpeed = 30;  // radians per second in the air
  float lookAheadDistance = 0.2f;
  float landRecoveryTime = 0.1f;
  float landTime = 0;
  engine::LayerMask CollisionLayer;
  std::string jumpUpVoice;
  std::string jumpLandVoice;
  DIRECTION currentDirection = static_cast<DIRECTION>(0);  // none until the first input
  engine::Vec2 inputDirection;
  bool jumpInProgress = false;
  bool isDead = false;
  bool JumpNextFixedUpdate = false;
  float jumpDownwardsForce = 0.3f;
  std::vector<UNITSTATE> MovementStates = {IDLE, WALK, RUN, JUMPING, JUMPKICK, LAND, DEFEND};
  bool ONCE = false;
  float Last_Z_Value = -0.9f;

  void start() override;
  void on_enable() override;
  void on_disable() override;
  void fixed_update() override;

  void OnDirectionInputEvent(engine::Vec2 dir, bool doubleTapActive);
  void OnInputEvent(const std::string& action, BUTTONSTATE buttonState);
  void Jump();
  void CancelJump() { jumpInProgress = false; }
  void SetDirection(DIRECTION dir);
  DIRECTION getCurrentDirection() const { return currentDirection; }
  bool IsGrounded();
  void TurnToCurrentDirection();
  void updateDirection() { TurnToCurrentDirection(); }
  void Death();

 private:
  bool InMovementState() const;
  UNITSTATE CurrentState() const;
  void SetState(UNITSTATE state);
  void Land();
  void MoveGrounded();
  void MoveAirborne();
  bool WallInFront();
  void SetMovementSpeed(float speed);
  bool JoystickHeldByGrab();
  // Movement needs all four references; without one (reported on start) it stays still.
  bool HasReferences() const;

  engine::SubscriptionId direction_subscription_ = 0;
  engine::SubscriptionId action_subscription_ = 0;
  // The on-screen stick, looked for again only once the scene's shape changed.
  const UIJoystick* joystick_ = nullptr;
  engine::SceneShapeWatch joystick_watch_;
};

void register_player_movement_types(engine::TypeRegistry& registry);

}  // namespace game
