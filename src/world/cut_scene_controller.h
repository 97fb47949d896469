#pragma once
// CutSceneController: the intro actor of level 1. It jumps down when woken, then each phase of
// the intro is entered by what it touches along a path laid out in the scene: tagged ground
// makes it run, tagged walls start and end the wall runs (gravity off, sliding along the wall
// with the model rolled), tagged triggers push it, jump it again and finally send it gliding
// into the play area, where a real second later it switches on the fader that hands over to
// normal play. There is no timeline: moving a trigger moves the moment.

#include <string_view>

#include "engine/anim/animator.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/routine.h"
#include "engine/core/type_registry.h"
#include "engine/physics/physics_types.h"

namespace engine {
class Rigidbody;
}

namespace game {

class CutSceneController : public engine::Component {
 public:
  static constexpr std::string_view kTypeName = "CutSceneController";
  static void bind(engine::TypeBuilder<CutSceneController>& type);

  void awake() override;
  void update() override;
  void on_collision_enter(const engine::Collision& collision) override;
  void on_trigger_enter(engine::Collider& other) override;

  // The opening jump.
  void Start_CutScene();
  // Runs along world forward.
  void Run();

  bool IS_CutScene_Allowed = true;
  engine::ObjectRef Player;  // the actor's body
  engine::Ref<engine::Animator> Player_Animator;
  float jumpForce = 5;
  float runSpeed = 5;
  engine::ObjectRef FirstSidewall;
  engine::ObjectRef SecondSideWall;
  engine::ObjectRef End;
  engine::ObjectRef Fader;
  bool On_Ground = false;
  bool MoveTowardsFirstLeftWall = false;
  bool MoveTowardsRightWall = false;
  bool ISEnd = false;
  bool OnceSecondJump = false;

 private:
  engine::Rigidbody* Body() const;
  void Trigger(const char* name);
  void SetVelocity(engine::Vec3 v);
  engine::Vec3 Velocity() const;
  void SlideTowards(const engine::ObjectRef& wall, float roll_degrees);
  engine::Routine EndAfterGlide();
};

void register_cutscene_types(engine::TypeRegistry& registry);

}  // namespace game
