/*
 * Moves one of two enemies on the same side over to the other side in three stages. Check_For_Move
 * picks the enemy, switches its AI off and sets a direction flag. Move, called repeatedly, steps
 * it toward a wall point of the player's UnitState, and on arrival ReenableAI switches the AI back
 * on after a short wait. moving_ and the two Move_Towards flags link the stages.
 */
#include "enemies/make_enemy_move_other_side.h"

#include "enemies/enemy_ai.h"
#include "engine/core/engine.h"
#include "player/player_combat.h"
#include "units/unit_state.h"

namespace game {

void MakeEnemy_MoveOther_Side::bind(engine::TypeBuilder<MakeEnemy_MoveOther_Side>& type) {
  type.field("Move_Towards_Front", &MakeEnemy_MoveOther_Side::Move_Towards_Front)
      .field("Move_Towards_Back", &MakeEnemy_MoveOther_Side::Move_Towards_Back)
      .field("speed", &MakeEnemy_MoveOther_Side::speed, "walking speed of the side switch")
      .field("Enemies_On_Scrren", &MakeEnemy_MoveOther_Side::Enemies_On_Scrren)
      .field("Player", &MakeEnemy_MoveOther_Side::Player, "set at start: the player's object")
      .operation("Check_For_Move", &MakeEnemy_MoveOther_Side::Check_For_Move)
      .operation("Move", &MakeEnemy_MoveOther_Side::Move);
}

void MakeEnemy_MoveOther_Side::start() {
  Player = object();
}

void MakeEnemy_MoveOther_Side::Check_For_Move() {
  Enemies_On_Scrren.clear();
  for (engine::SceneObject* enemy : engine().find_all_with_tag("Enemy"))
    Enemies_On_Scrren.push_back(enemy);
  // Just the first two tagged objects are compared, in the order the engine returns them.
  if (Enemies_On_Scrren.size() < 2) return;
  EnemyAI* a = Enemies_On_Scrren[0]->get_component<EnemyAI>();
  EnemyAI* b = Enemies_On_Scrren[1]->get_component<EnemyAI>();
  if (!a || !b) return;
  if (a->distance > a->attackRangeDistance || b->distance > b->attackRangeDistance) return;
  if (a->currentDirection != b->currentDirection) return;

  a->enableAI = false;
  a->enemyState = WALK;
  if (UnitAnimator* animator = a->animator.get()) animator->SetAnimatorTrigger("Move_Wall");
  moving_ = a->object();
  const PlayerCombat* combat = get_component<PlayerCombat>();
  // An enemy whose currentDirection equals the player's goes to the front wall point; otherwise,
  // or without a PlayerCombat, it goes to the back one.
  if (combat && combat->currentDirection == a->currentDirection) {
    Move_Towards_Front = true;
  } else {
    Move_Towards_Back = true;
  }
}

void MakeEnemy_MoveOther_Side::Move() {
  const UnitState* state = get_component<UnitState>();
  if (!state) return;
  if (Move_Towards_Front && WalkTo(state->Front_Wall_Pos)) {
    Move_Towards_Front = false;
    start_routine(ReenableAI(moving_));
  }
  if (Move_Towards_Back && WalkTo(state->Back_Wall_Pos)) {
    Move_Towards_Back = false;
    start_routine(ReenableAI(moving_));
  }
}

bool MakeEnemy_MoveOther_Side::WalkTo(const engine::ObjectRef& point) {
  engine::SceneObject* enemy = moving_.get();
  const engine::SceneObject* target = point.get();
  if (!enemy || !target) return false;
  // At speed 0.2 and a frame of 0.02 s this is 0.004 units, so Move has to run on many frames to
  // finish a switch.
  const float step = speed * static_cast<float>(engine().time().delta_time());
  enemy->set_position(engine::Vec3::move_towards(enemy->position(), target->position(), step));
  return (enemy->position() - target->position()).length() <= kArrivalDistance;
}

// The handle is taken by value because the routine outlives the call that starts it, and it is
// resolved after the wait because the enemy may be gone by then.
engine::Routine MakeEnemy_MoveOther_Side::ReenableAI(engine::ObjectRef enemy) {
  co_await engine::wait_real_seconds(kReenableRealSeconds);
  if (engine::SceneObject* o = enemy.get()) {
    if (EnemyAI* ai = o->get_component<EnemyAI>()) ai->enableAI = true;
  }
}

}  // namespace game
