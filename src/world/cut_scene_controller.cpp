/*
 * Drives the intro actor through flags. Collision and trigger callbacks set or clear the flags and
 * give one-off velocities, and update acts on whichever flags are on at each frame. Velocities go
 * to the Rigidbody of Player, while the wall slides and the final glide move this component's own
 * object. Several flags can be on together, so a callback that starts a new phase has to clear
 * those of the phase it ends.
 */
#include "world/cut_scene_controller.h"

#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "world/fader_controller.h"
#include "world/intro_landing_actor.h"

namespace game {

namespace {
constexpr float kWallSlideSpeed = 5;   // units per second along a wall and into the play area
constexpr float kRollRate = 2;         // share of the remaining roll turned per second
constexpr float kWallRoll = 30;        // degrees the model leans against a wall
constexpr float kPushDepth = 2;        // "ColForce": depth speed given by the push trigger
constexpr float kSecondJumpUp = 8;     // upward speed kept after the second jump
constexpr float kSecondJumpKick = 10;  // the instant upward kick of the second jump
constexpr double kGlideSeconds = 1;    // real seconds of gliding before the fader comes on

std::string_view TagOf(const engine::Collider& c) {
  return c.object().tag();
}
}  // namespace

void CutSceneController::bind(engine::TypeBuilder<CutSceneController>& type) {
  type.field("IS_CutScene_Allowed", &CutSceneController::IS_CutScene_Allowed, "the intro runs")
      .field("Player", &CutSceneController::Player, "the actor's body")
      .field("Player_Animator", &CutSceneController::Player_Animator, "the actor's animations")
      .field("jumpForce", &CutSceneController::jumpForce, "upward speed of the opening jump")
      .field("runSpeed", &CutSceneController::runSpeed, "forward running speed")
      .field("FirstSidewall", &CutSceneController::FirstSidewall, "first wall-run target")
      .field("SecondSideWall", &CutSceneController::SecondSideWall, "second wall-run target")
      .field("End", &CutSceneController::End, "where the actor glides to at the end")
      .field("Fader", &CutSceneController::Fader,
             "switched on to hand over to play; unset: the scene's FaderController")
      .field("On_Ground", &CutSceneController::On_Ground)
      .field("MoveTowardsFirstLeftWall", &CutSceneController::MoveTowardsFirstLeftWall)
      .field("MoveTowardsRightWall", &CutSceneController::MoveTowardsRightWall)
      .field("ISEnd", &CutSceneController::ISEnd)
      .field("OnceSecondJump", &CutSceneController::OnceSecondJump)
      .operation("Start_CutScene", &CutSceneController::Start_CutScene)
      .operation("Run", &CutSceneController::Run);
}

void CutSceneController::awake() {
  Start_CutScene();
}

// Looked up on each call, so a change of Player takes effect at once. Null means no player or no
// Rigidbody, which makes SetVelocity do nothing and Velocity return zero.
engine::Rigidbody* CutSceneController::Body() const {
  engine::SceneObject* p = Player.get();
  return p ? p->get_component<engine::Rigidbody>() : nullptr;
}

void CutSceneController::Trigger(const char* name) {
  if (engine::Animator* a = Player_Animator.get()) a->set_trigger(name);
}

void CutSceneController::SetVelocity(engine::Vec3 v) {
  if (engine::Rigidbody* body = Body()) body->set_velocity(v);
}

engine::Vec3 CutSceneController::Velocity() const {
  engine::Rigidbody* body = Body();
  return body ? body->velocity() : engine::Vec3{};
}

void CutSceneController::Start_CutScene() {
  // Without an animator or a body the opening jump is skipped altogether, animation included.
  if (!IS_CutScene_Allowed || !Player_Animator || !Body()) return;
  Trigger("FIrstJump");
  SetVelocity(engine::Vec3::up() * jumpForce);
}

void CutSceneController::Run() {
  // Replaces the whole velocity, vertical part included, so running while airborne would cancel a
  // jump.
  SetVelocity(engine::Vec3::forward() * runSpeed);
}

void CutSceneController::SlideTowards(const engine::ObjectRef& wall, float roll_degrees) {
  const float dt = static_cast<float>(engine().time().delta_time());
  if (engine::SceneObject* w = wall.get()) {
    // At a frame time of 0.02 s the step is 0.1 units; move_towards stops at the wall object's
    // position rather than passing it.
    object().set_position(
        engine::Vec3::move_towards(object().position(), w->position(), kWallSlideSpeed * dt));
  }
  // The model has to be the first child. Only the model leans, so the actor's own rotation stays
  // as it was.
  if (engine::SceneObject* model = object().child(0)) {
    const engine::Quat lean = engine::Quat::euler(0, 0, roll_degrees);
    // Turns a share of what remains, 4% at a frame time of 0.02 s, so the lean starts fast and
    // settles gently.
    model->set_local_rotation(engine::Quat::slerp(model->local_rotation(), lean, kRollRate * dt));
  }
}

void CutSceneController::update() {
  // Run is repeated for as long as On_Ground is set, which overrides velocities given elsewhere
  // between frames.
  if (On_Ground) Run();
  if (MoveTowardsFirstLeftWall) SlideTowards(FirstSidewall, -kWallRoll);
  if (MoveTowardsRightWall) SlideTowards(SecondSideWall, kWallRoll);
  if (ISEnd) {
    if (engine::SceneObject* end = End.get()) {
      const float dt = static_cast<float>(engine().time().delta_time());
      object().set_position(
          engine::Vec3::move_towards(object().position(), end->position(), kWallSlideSpeed * dt));
    }
  }
}

void CutSceneController::on_collision_enter(const engine::Collision& collision) {
  if (!collision.collider) return;
  const std::string_view tag = TagOf(*collision.collider);
  if (tag == "ground") {
    // Stays set until the second jump clears it; leaving the ground does not.
    On_Ground = true;
    Trigger("Run");
  } else if (tag == "SideLeftJump") {
    // With gravity off, falling does not work against the slide that the next line starts.
    if (engine::Rigidbody* body = Body()) body->set_use_gravity(false);
    MoveTowardsFirstLeftWall = true;
    Trigger("SecondJump");
  } else if (tag == "SideRightJump") {
    MoveTowardsFirstLeftWall = false;
    Trigger("Run");
    // Given once rather than on each frame, because this branch does not set On_Ground.
    SetVelocity(engine::Vec3::forward() * runSpeed);
  } else if (tag == "LastWall") {
    // Both slides are cleared, so this wall ends whichever one is under way.
    MoveTowardsFirstLeftWall = false;
    MoveTowardsRightWall = false;
    Trigger("Run");
  }
}

void CutSceneController::on_trigger_enter(engine::Collider& other) {
  const std::string_view tag = TagOf(other);
  if (tag == "ColForce") {
    const engine::Vec3 v = Velocity();
    // Only the depth speed changes; x and y are kept so that a jump under way continues its arc.
    SetVelocity({v.x, v.y, kPushDepth});
  } else if (tag == "SecondJumpPoint" && !OnceSecondJump) {
    // The latch lets the jump happen once, even if the actor enters such a trigger again.
    OnceSecondJump = true;
    // Has to be cleared along with the jump, or the next update would call Run and wipe out the
    // upward speed.
    On_Ground = false;
    Trigger("SecondJump");
    SetVelocity(engine::Vec3::up() * kSecondJumpKick);
    SetVelocity({Velocity().x, kSecondJumpUp, runSpeed});
  } else if (tag == "NextJump") {
    Trigger("FIrstJump");
    // The slide toward the second wall starts in the air, on the trigger, not on contact as the
    // first one does.
    MoveTowardsRightWall = true;
  } else if (tag == "JumpToGamePlay") {
    Trigger("SecondJump");
    // The glide begins with the next update, while the routine started below only decides when it
    // ends.
    ISEnd = true;
    start_routine(EndAfterGlide(), "EndAfterGlide");
  }
}

engine::Routine CutSceneController::EndAfterGlide() {
  // Counted in real time, while the glide steps by delta time. At normal speed that is about 5
  // units of travel, so an End placed farther away is not reached before the handover.
  co_await engine::wait_real_seconds(kGlideSeconds);
  // Stops the glide before the fader comes on, so update no longer moves the actor toward End.
  ISEnd = false;
  FaderController::SwitchOn(engine(), Fader);
}

void register_cutscene_types(engine::TypeRegistry& registry) {
  registry.add<CutSceneController>();
  registry.add<cutscenetemp>();
  registry.add<FaderController>();
}

}  // namespace game
