// PlayerCombat, grab half: the grab opener, the grab chain that holds an enemy while the fighter
// beats it (untouchable, the stick locked), letting go of the held enemy when the fighter stops
// feeding the chain, jumps, guards or starts another attack, and the magic kick with the
// operations its clip calls. The enemy's side of a grab keys on the records' trigger names.

#include <array>
#include <string_view>

#include "enemies/enemy_ai.h"
#include "engine/core/engine.h"
#include "engine/physics/rigidbody.h"
#include "player/player_combat.h"
#include "player/player_movement.h"
#include "player/ui_joystick.h"

namespace game {
namespace {

// A grab that the fighter stops feeding lets go this many real seconds after its last step
// began.
constexpr double kGrabReleaseSeconds = 2.0;

// The chain steps during which an enemy is held; the opener and the final knock hold nobody.
constexpr std::array<std::string_view, 3> kHoldingSteps = {"GRABCOMBOGRAB", "GRABCOMBOHIT2",
                                                           "GRABCOMBOHIT1"};

bool IsHoldingStep(const std::string& trigger) {
  for (std::string_view step : kHoldingSteps) {
    if (trigger == step) return true;
  }
  return false;
}

EnemyAI* BrainOf(engine::SceneObject* enemy) {
  return enemy ? enemy->get_component<EnemyAI>() : nullptr;
}

}  // namespace

void PlayerCombat::BindGrab(engine::TypeBuilder<PlayerCombat>& type) {
  type.field("continueGRABCOMBO", &PlayerCombat::continueGRABCOMBO, "a grab step is queued")
      .field("Partical_After_Player_Reached", &PlayerCombat::Partical_After_Player_Reached,
             "effect put out when the magic kick places the enemy")
      .field("PLayer_Magic_Kick_Pos_OBJ", &PlayerCombat::PLayer_Magic_Kick_Pos_OBJ,
             "the magic kick's anchor; the camera rig's Player_Pos_For_Magic_Kick")
      .operation("Check_For_Grab_Make_Idle_ENEMY", &PlayerCombat::Check_For_Grab_Make_Idle_ENEMY)
      .operation("Check_For_Grab_Make_Idle_ENEMY_PLAYER",
                 &PlayerCombat::Check_For_Grab_Make_Idle_ENEMY_PLAYER)
      .operation("Make_Joystic_Enable", &PlayerCombat::Make_Joystic_Enable)
      .operation("Set_Enemy_POs_Magic_Kick", &PlayerCombat::Set_Enemy_POs_Magic_Kick)
      .operation("Set_Enemy_Pose_For_Magic_Kick", &PlayerCombat::Set_Enemy_Pose_For_Magic_Kick)
      .operation("Make_Enemy_Idle_If_Not_Attacked", &PlayerCombat::Make_Enemy_Idle_If_Not_Attacked)
      .operation("Call_DOAttack", &PlayerCombat::Call_DOAttack);
}

bool PlayerCombat::GrabRules(const std::string& action, bool press) {
  if (action != "GrabCombo" && action != "GRABCOMBO" && action != "MAGICKICK") return false;
  if (!press || !isGrounded) return true;
  const UNITSTATE state = CurrentState();
  if (action == "GrabCombo") {
    ReleaseGrab();
    SetState(GrabCombo);
    StartIfTriggered(grabCombo, GrabCombo, grabCombo.animTrigger);
  } else if (action == "GRABCOMBO") {
    if (state != game::GRABCOMBO && state != PUNCH && state != KICK) {
      StartGrabChain();
    } else if (state == game::GRABCOMBO && !continueGRABCOMBO &&
               attackNum < static_cast<int>(GRABCOMBO.size()) - 1) {
      // Ready starts it when the current step's time is up: the clip's own end does not reach
      // the fighter during a grab.
      QueueStep(false, false, true);
    }
  } else if (state != game::MAGICKICK && state != game::GRABCOMBO && state != PUNCH &&
             state != KICK) {
    SetState(game::MAGICKICK);
    StartIfTriggered(MAGICKICK, game::MAGICKICK, MAGICKICK.animTrigger);
  }
  return true;
}

void PlayerCombat::StartGrabChain() {
  Can_Get_Hit = false;
  SetState(game::GRABCOMBO);
  LockJoystick();
  if (PlayerMovement* movement = object().get_component<PlayerMovement>()) movement->ONCE = true;
  AdvanceChain(GRABCOMBO, false);
  if (attackNum >= 0 && attackNum < static_cast<int>(GRABCOMBO.size())) {
    StartIfTriggered(GRABCOMBO[static_cast<size_t>(attackNum)], game::GRABCOMBO, "GRABCOMBO");
  }
}

void PlayerCombat::LockJoystick() {
  engine::SceneObject* stick_object = Joystick.get();
  if (UIJoystick* stick = stick_object ? stick_object->get_component<UIJoystick>() : nullptr) {
    stick->Stop_JoyStick_During_Grab = true;
  }
}

void PlayerCombat::Check_For_Grab_Make_Idle_ENEMY() {
  if (!lastAttack || !IsHoldingStep(lastAttack->animTrigger)) return;
  LetGo(false);
}

void PlayerCombat::Check_For_Grab_Make_Idle_ENEMY_PLAYER() {
  if (!lastAttack) return;
  if (!IsHoldingStep(lastAttack->animTrigger) && lastAttack->animTrigger != "GrabCombo") return;
  LetGo(true);
}

void PlayerCombat::LetGo(bool fighterToIdle) {
  if (fighterToIdle) {
    SetState(IDLE);
    AnimTrigger("idle_riaz");
  }
  ReleaseHeldEnemies();
  start_routine(Make_Joystic_Enable(), "Make_Joystic_Enable");
}

engine::Routine PlayerCombat::GrabReleaseCheck(DamageObject* started, uint64_t attack) {
  co_await engine::wait_real_seconds(kGrabReleaseSeconds);
  // A later start of the same record is a new step with a clock of its own.
  if (lastAttack != started || attacksStarted_ != attack || continueGRABCOMBO) co_return;
  // The opener holds its enemy too: left alone, that enemy would stand frozen until four more
  // presses or a knockdown woke it.
  if (!IsHoldingStep(started->animTrigger) && started->animTrigger != "GrabCombo") co_return;
  LetGo(true);
}

void PlayerCombat::ReleaseHeldEnemies() {
  // The buttons come back even when the held enemy died in the grip.
  if (engine::SceneObject* hud = engine().find_with_tag("ingamegui")) {
    hud->send_message("Make_Ui_Buttons_True");
  }
  for (engine::SceneObject* enemy : TaggedEnemies()) {
    EnemyAI* ai = BrainOf(enemy);
    if (!ai || ai->isDead || ai->enableAI) continue;
    ai->enableAI = true;
    ai->Allowed_Grab = true;
    ai->enemyState = IDLE;
    if (UnitAnimator* pose = ai->animator.get()) {
      pose->SetAnimatorTrigger("Idle");
      pose->SetAnimatorTrigger("IDLE_RIAZ_ENEMY");
    }
  }
}

engine::Routine PlayerCombat::Make_Joystic_Enable() {
  co_await engine::next_fixed_step();
  Can_Get_Hit = true;
  FreeJoystick();
}

engine::SceneObject* PlayerCombat::FirstEnemy() const {
  return engine().find_with_tag("Enemy");
}

void PlayerCombat::Set_Enemy_Pose_For_Magic_Kick() {
  EnemyAI* ai = BrainOf(FirstEnemy());
  if (!ai || ai->isDead) return;
  ai->enableAI = false;
  magicKickEnemy_ = ai->object().ref();
  const UnitState* state = playerState.get();
  if (const engine::SceneObject* spot = state ? state->Pos_For_Enemy_Magic_Kick.get() : nullptr) {
    ai->object().set_position(spot->position());
    if (engine::Rigidbody* body = ai->rb.get()) body->set_position(spot->position());
  }
  // The model turns the enemy to its facing and plays the held pose: it faces as combat does.
  if (UnitAnimator* a = animator.get()) {
    a->SetDirection(currentDirection);
    a->Set_Enemy_Pose_For_Magic_Kick();
  }
}

void PlayerCombat::Set_Enemy_POs_Magic_Kick() {
  if (engine::SceneObject* effect = Partical_After_Player_Reached.get()) effect->set_active(false);
  EnemyAI* ai = BrainOf(FirstEnemy());
  if (ai && !ai->isDead) {
    if (engine::SceneObject* effect = ai->Partical_For_Magic_Kick.get()) {
      effect->set_active(false);
    }
  }
  engine::SceneObject* anchor = PLayer_Magic_Kick_Pos_OBJ.get();
  if (engine::SceneObject* rig = Cam.get(); anchor && rig) anchor->set_parent(rig);
}

void PlayerCombat::Make_Enemy_Idle_If_Not_Attacked() {
  for (engine::SceneObject* enemy : TaggedEnemies()) {
    if (EnemyAI* ai = BrainOf(enemy)) ai->Ready();
  }
  // The enemy the kick stopped and missed would otherwise stand frozen for the rest of the
  // level; one it hit was woken by its knockdown already.
  EnemyAI* stopped = BrainOf(magicKickEnemy_.get());
  if (stopped && !stopped->isDead) stopped->enableAI = true;
  magicKickEnemy_.reset();
}

engine::Routine PlayerCombat::Call_DOAttack() {
  co_await engine::wait_real_seconds(0);
  Set_Enemy_POs_Magic_Kick();
  StartIfTriggered(MAGICKICK, game::MAGICKICK, MAGICKICK.animTrigger);
}

}  // namespace game
