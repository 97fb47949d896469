/*
 * Turns stick and button events into the fighter's velocity, facing, unit state and animator
 * flags. The event handlers store the stick, a facing, a jump request or the RUN state;
 * fixed_update then picks one course per physics step: guard, take-off, landing, ground movement
 * or air movement. Handlers and step alike do nothing while the unit's state is not in
 * MovementStates, the fighter is dead or a reference is missing. Stick and world axes run opposite
 * ways, so a stick x of +1 moves the fighter toward -x.
 */
#include "player/player_movement.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/physics/physics_system.h"
#include "player/ui_joystick.h"
#include "units/global_audio_player.h"

namespace game {

void PlayerMovement::bind(engine::TypeBuilder<PlayerMovement>& type) {
  type.field("animator", &PlayerMovement::animator, "the model's facade; found in children")
      .field("rb", &PlayerMovement::rb, "the root's body; found on start")
      .field("playerState", &PlayerMovement::playerState)
      .field("capsule", &PlayerMovement::capsule, "sizes the ground and wall probes")
      .field("walkSpeed", &PlayerMovement::walkSpeed, "units/s along x")
      .field("runSpeed", &PlayerMovement::runSpeed, "units/s along x while running")
      .field("ZSpeed", &PlayerMovement::ZSpeed, "units/s in depth")
      .field("JumpForce", &PlayerMovement::JumpForce, "upward speed at take-off")
      .field("AllowDepthJumping", &PlayerMovement::AllowDepthJumping)
      .field("AirAcceleration", &PlayerMovement::AirAcceleration)
      .field("AirMaxSpeed", &PlayerMovement::AirMaxSpeed, "largest x speed in the air")
      .field("rotationSpeed", &PlayerMovement::rotationSpeed, "radians/s turning on the ground")
      .field("jumpRotationSpeed", &PlayerMovement::jumpRotationSpeed, "radians/s in a jump")
      .field("lookAheadDistance", &PlayerMovement::lookAheadDistance, "reach of the wall probe")
      .field("landRecoveryTime", &PlayerMovement::landRecoveryTime, "seconds spent landing")
      .field("CollisionLayer", &PlayerMovement::CollisionLayer, "layers of ground and walls")
      .field("jumpUpVoice", &PlayerMovement::jumpUpVoice, "sound effect at take-off")
      .field("jumpLandVoice", &PlayerMovement::jumpLandVoice, "sound effect on landing")
      .field("jumpDownwardsForce", &PlayerMovement::jumpDownwardsForce,
             "extra fall speed added each air step while coming down")
      .field("MovementStates", &PlayerMovement::MovementStates, "states in which it acts")
      .operation("Jump", &PlayerMovement::Jump)
      .operation("CancelJump", &PlayerMovement::CancelJump)
      .operation("SetDirection", &PlayerMovement::SetDirection)
      .operation("Death", &PlayerMovement::Death);
}

// References already set are kept, and only empty ones are looked up. A missing piece is logged
// but does not disable the component; HasReferences keeps it idle instead.
void PlayerMovement::start() {
  if (!animator) animator = object().get_component_in_children<UnitAnimator>();
  if (!rb) rb = object().get_component<engine::Rigidbody>();
  if (!playerState) playerState = object().get_component<UnitState>();
  if (!capsule) capsule = object().get_component<engine::CapsuleCollider>();
  // Only the first missing piece is named: the scene has to be fixed either way.
  engine::Logger& log = engine().log();
  const std::string& name = object().name();
  if (!animator) {
    log.once(engine::LogLevel::kError, "No animator found inside " + name);
  } else if (!rb) {
    log.once(engine::LogLevel::kError, "No Rigidbody component found on " + name);
  } else if (!playerState) {
    log.once(engine::LogLevel::kError, "No UnitState component found on " + name);
  } else if (!capsule) {
    log.once(engine::LogLevel::kError, "No Capsule Collider found on " + name);
  }
}

// Keeps both subscription handles, because on_disable needs them to detach the handlers.
void PlayerMovement::on_enable() {
  InputManagerEvents& e = InputManager::events(engine());
  direction_subscription_ = e.onDirectionInputEvent.subscribe(
      *this, [this](engine::Vec2 dir, bool double_tap) { OnDirectionInputEvent(dir, double_tap); });
  action_subscription_ = e.onInputEvent.subscribe(
      *this, [this](const std::string& action, BUTTONSTATE state) { OnInputEvent(action, state); });
}

void PlayerMovement::on_disable() {
  InputManagerEvents& e = InputManager::events(engine());
  e.onDirectionInputEvent.unsubscribe(direction_subscription_);
  e.onInputEvent.unsubscribe(action_subscription_);
}

// The movement helpers dereference animator and rb without testing them, so this has to hold
// before they are called.
bool PlayerMovement::HasReferences() const {
  return animator && rb && playerState && capsule;
}

UNITSTATE PlayerMovement::CurrentState() const {
  const UnitState* s = playerState.get();
  return s ? s->currentState : IDLE;
}

void PlayerMovement::SetState(UNITSTATE state) {
  if (UnitState* s = playerState.get()) s->SetState(state);
}

// An empty MovementStates list stops both input and movement.
bool PlayerMovement::InMovementState() const {
  return std::find(MovementStates.begin(), MovementStates.end(), CurrentState()) !=
         MovementStates.end();
}

void PlayerMovement::OnDirectionInputEvent(engine::Vec2 dir, bool doubleTapActive) {
  // Events refused here are dropped, so inputDirection keeps the last accepted stick until another
  // event gets through.
  if (!InMovementState() || isDead || !HasReferences()) return;
  // Facing follows the previous event's stick: right (x > 0) faces Right (-1).
  if (inputDirection.x != 0) {
    // A stored x of 0.7 gives sign(-0.7) = -1, which is Right. With x at 0 the facing stays as it
    // was.
    SetDirection(static_cast<DIRECTION>(
        static_cast<int>(std::lround(engine::mathf::sign(-inputDirection.x)))));
  }
  inputDirection = dir;
  if (doubleTapActive && IsGrounded() && dir.x != 0) SetState(RUN);
}

void PlayerMovement::OnInputEvent(const std::string& action, BUTTONSTATE buttonState) {
  if (!InMovementState() || isDead || !HasReferences()) return;
  if (action == "Jump" && buttonState == BUTTONSTATE::PRESS && IsGrounded() &&
      CurrentState() != JUMPING) {
    // Only a request: the velocity is set in the next physics step that gets as far as the jump
    // test.
    JumpNextFixedUpdate = true;
  }
  if (action == "Run") SetState(RUN);
}

void PlayerMovement::fixed_update() {
  // JUMPING and LAND have to be in MovementStates, since both touching down and the end of the
  // landing pause are handled behind this test.
  if (!InMovementState() || isDead || !HasReferences()) return;
  // Guarding allows turning only. A jump requested before it stays pending until the guard ends.
  if (CurrentState() == DEFEND) {
    TurnToCurrentDirection();
    return;
  }
  // Returns before the landing test, because the fighter still touches the ground in this step and
  // would land at once. By the next step it must have risen clear of the 0.1 that IsGrounded
  // reaches below the root.
  if (JumpNextFixedUpdate) {
    Jump();
    return;
  }
  if (jumpInProgress && IsGrounded()) {
    Land();
    return;
  }
  const double now = engine().time().time();
  if (CurrentState() == LAND && now - landTime > landRecoveryTime) SetState(IDLE);
  const bool grounded = IsGrounded();
  animator->SetAnimatorBool("isGrounded", grounded);
  if (grounded) {
    animator->SetAnimatorBool("Falling", false);
    MoveGrounded();
  } else {
    MoveAirborne();
  }
  TurnToCurrentDirection();
}

// Also callable as an operation, and then neither the ground nor MovementStates is checked.
void PlayerMovement::Jump() {
  if (isDead || !HasReferences()) return;
  SetState(JUMPING);
  jumpInProgress = true;
  JumpNextFixedUpdate = false;
  // Replaces the whole velocity, so a running jump starts straight up and gains its sideways speed
  // again in MoveAirborne.
  rb->set_velocity({0, JumpForce, 0});
  animator->SetAnimatorBool("JumpInProgress", true);
  animator->SetAnimatorBool("Run", false);
  animator->SetAnimatorTrigger("JumpUp");
  animator->ShowDustEffectJump();
  if (!jumpUpVoice.empty()) {
    GlobalAudioPlayer::PlaySFXAtPosition(engine(), jumpUpVoice, object().position());
  }
}

void PlayerMovement::Land() {
  jumpInProgress = false;
  SetState(LAND);
  rb->set_velocity(engine::Vec3::zero());
  landTime = static_cast<float>(engine().time().time());
  SetMovementSpeed(0);
  animator->SetAnimatorBool("JumpInProgress", false);
  // Raised by PlayerCombat::AirAttackHits and lowered here on touching down.
  animator->SetAnimatorBool("JumpKickActive", false);
  animator->SetAnimatorBool("Falling", false);
  animator->ShowDustEffectLand();
  GlobalAudioPlayer::PlaySFX(engine(), "FootStep");
  if (!jumpLandVoice.empty()) {
    GlobalAudioPlayer::PlaySFXAtPosition(engine(), jumpLandVoice, object().position());
  }
}

void PlayerMovement::SetMovementSpeed(float speed) {
  animator->SetAnimatorFloat("MovementSpeed", speed);
}

bool PlayerMovement::JoystickHeldByGrab() {
  // The search through the scene is repeated only when the watch reports a change; otherwise the
  // cached joystick answers. With no joystick the fighter counts as free.
  if (joystick_watch_.changed(engine())) joystick_ = engine().find_object_of_type<UIJoystick>();
  return joystick_ && joystick_->Stop_JoyStick_During_Grab;
}

void PlayerMovement::MoveGrounded() {
  const UNITSTATE state = CurrentState();
  // Land has zeroed the velocity, so the fighter stands still until fixed_update ends the
  // recovery.
  if (state == LAND) return;
  if (JoystickHeldByGrab()) return;
  engine::Rigidbody& body = *rb;
  // Each set_velocity below replaces all three axes, so the fall speed is carried over with one
  // step of gravity added: from 0, gravity -10 and a 0.02 s step give -0.2.
  const float vy = body.velocity().y + engine().system<engine::PhysicsSystem>()->gravity().y *
                                           static_cast<float>(engine().time().fixed_delta_time());
  const float x = inputDirection.x, y = inputDirection.y;
  if (inputDirection != engine::Vec2::zero() && !WallInFront()) {
    const float speed = state == RUN ? runSpeed : walkSpeed;
    const float z = object().position().z;
    // Inside the band both axes are free. With walkSpeed 4 and a stick x of 0.5 the fighter moves
    // at -2 along x.
    if (z > -kDepthBand && z < kDepthBand) {
      body.set_velocity({-speed * x, vy, -y * ZSpeed});
      SetMovementSpeed(body.velocity().length());
    } else if (z <= -kDepthBand && x != 0) {
      // At the low edge depth movement is cut, so that walking sideways cannot carry the fighter
      // farther out. Only y < 0, which gives a positive z speed, leads back in; at the high edge
      // below the signs are reversed.
      body.set_velocity({-speed * x, vy, 0});
      SetMovementSpeed(body.velocity().length());
      // Stepping back into the band wins over walking along its edge.
      if (y < 0) body.set_velocity({0, vy, -y * ZSpeed});
    } else if (z > kDepthBand && x != 0) {
      body.set_velocity({-speed * x, vy, 0});
      SetMovementSpeed(body.velocity().length());
      if (y > 0) body.set_velocity({0, vy, -y * ZSpeed});
    }
    // Outside the band with no sideways input the velocity is left as it is.
  } else {
    body.set_velocity({0, vy, 0});
    SetMovementSpeed(0);
    // Also ends a run. Any other state added to MovementStates is replaced by IDLE here when the
    // stick rests on the ground, unless it returns earlier as DEFEND and LAND do.
    SetState(IDLE);
  }
  // Reads the state again, since it may just have become IDLE.
  animator->SetAnimatorBool("Run", CurrentState() == RUN);
}

void PlayerMovement::MoveAirborne() {
  engine::Rigidbody& body = *rb;
  const engine::Vec3 v = body.velocity();
  if (v.y < 0.1f && CurrentState() != KNOCKDOWN) animator->SetAnimatorBool("Falling", true);
  // Against a wall the velocity is left alone, without steering or extra fall speed.
  if (WallInFront()) return;
  const float step = static_cast<float>(engine().time().fixed_delta_time());
  // The stick counts as full or nothing in the air: 0.4 rounds to 0 and 0.6 to a full push.
  const float d = engine::mathf::clamp(std::round(-inputDirection.x), -1.0f, 1.0f);
  // With AirMaxSpeed 5, AirAcceleration 3 and a 0.02 s step, each step adds 0.3 up to the limit of
  // 5. A centred stick adds nothing, so the sideways speed is kept.
  const float vx = engine::mathf::clamp(v.x + AirMaxSpeed * d * step * AirAcceleration,
                                        -AirMaxSpeed, AirMaxSpeed);
  // Added per step and not scaled by time, so the fall depends on the length of the physics step.
  const float extra = v.y <= 0 ? jumpDownwardsForce : 0;
  const float vz = AllowDepthJumping ? -inputDirection.y * ZSpeed : 0;
  body.set_velocity({vx, v.y - extra, vz});
}

bool PlayerMovement::IsGrounded() {
  engine::PhysicsSystem* physics = engine().system<engine::PhysicsSystem>();
  const engine::CapsuleCollider* c = capsule.get();
  if (!physics || !c) return false;
  const engine::Vec3 root = object().position();
  // With a radius of 0.5 the lower sphere's centre is 0.4 above the root and its bottom 0.1 below
  // it.
  const float r = c->radius();
  // From the capsule's centre down to just above the feet: ground within 0.1 below the root.
  return physics->check_capsule(root + c->center(), root + engine::Vec3{0, r - 0.1f, 0}, r,
                                CollisionLayer);
}

bool PlayerMovement::WallInFront() {
  engine::PhysicsSystem* physics = engine().system<engine::PhysicsSystem>();
  const engine::CapsuleCollider* c = capsule.get();
  if (!physics || !c) return false;
  const float r = c->radius();
  const engine::Vec3 travel =
      engine::Vec3{-inputDirection.x, 0, -inputDirection.y} * lookAheadDistance;
  // The sphere's bottom is 0.1 above the root, so level ground is not taken for a wall. The reach
  // grows with the stick: pushed halfway, it looks half of lookAheadDistance ahead.
  const engine::Vec3 centre = object().position() + engine::Vec3{0, r + 0.1f, 0} + travel;
  return physics->check_sphere(centre, r, CollisionLayer);
}

// The animator is told at once, while the body turns step by step in TurnToCurrentDirection.
void PlayerMovement::SetDirection(DIRECTION dir) {
  currentDirection = dir;
  if (UnitAnimator* a = animator.get()) a->SetDirection(dir);
}

void PlayerMovement::TurnToCurrentDirection() {
  if (currentDirection != DIRECTION::Left && currentDirection != DIRECTION::Right) return;
  engine::Rigidbody* body = rb.get();
  if (!body) return;
  const float rate = jumpInProgress ? jumpRotationSpeed : rotationSpeed;
  // At 10 radians/s and a 0.02 s step this is about 11.5 degrees, so a half turn takes 16 steps.
  const float max_degrees =
      rate * static_cast<float>(engine().time().fixed_delta_time()) * engine::kRadToDeg;
  const engine::Vec3 target =
      engine::Vec3::forward() * static_cast<float>(-sign_of(currentDirection));
  const engine::Quat goal = engine::Quat::look_rotation(target);
  body->set_rotation(engine::Quat::rotate_towards(body->rotation(), goal, max_degrees));
}

void PlayerMovement::Death() {
  isDead = true;
  // Once isDead is set, fixed_update no longer touches the velocity, so the body has to be stopped
  // here.
  if (engine::Rigidbody* body = rb.get()) body->set_velocity(engine::Vec3::zero());
}

void register_player_movement_types(engine::TypeRegistry& registry) {
  registry.add<PlayerMovement>();
}

}  // namespace game
