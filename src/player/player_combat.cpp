/*
 * Turns the action and direction events of InputManager into one fighter's attacks. A direction
 * only sets the facing. An action passes through an ordered row of rules, which pick a
 * DamageObject record and a state and start it through doAttack. Ready ends the attack, by its
 * timer or by the animation, and either runs the queued chain step or goes back to IDLE. The rules
 * and Ready share attackNum, lastAttack, lastAttackTime and the continue flags, so a change to one
 * of these touches both ends. Velocity asked for by an attack waits for the next physics step.
 */
#include "player/player_combat.h"

#include <algorithm>

#include "engine/anim/animator.h"
#include "engine/anim/bone_pose.h"
#include "engine/core/engine.h"
#include "level/fighter_hud_links.h"
#include "level/ingame_gui.h"
#include "player/ui_joystick.h"

namespace game {

// The string "Ready" is also what doAttack and Ready hand to invoke and cancel_invoke, so a rename
// has to cover those calls too.
void PlayerCombat::bind(engine::TypeBuilder<PlayerCombat>& type) {
  type.field("ThunderParticalPos", &PlayerCombat::ThunderParticalPos,
             "where the thunder power's bolt shows")
      .field("CanAttack", &PlayerCombat::CanAttack, "the one-button attack may act")
      .field("Knee_Point", &PlayerCombat::Knee_Point, "running-kick sparks show here")
      .field("Button_HIT", &PlayerCombat::Button_HIT, "the HUD's attack button")
      .field("dEFEND_bTN", &PlayerCombat::dEFEND_bTN, "the HUD's defend button")
      .field("SecondCamera", &PlayerCombat::SecondCamera)
      .field("MainCamera", &PlayerCombat::MainCamera)
      .field("Second_Cams_Left", &PlayerCombat::Second_Cams_Left, "cinematic cameras")
      .field("SecondCams_Right", &PlayerCombat::SecondCams_Right, "cinematic cameras")
      .field("animator", &PlayerCombat::animator, "the model's facade; found in children")
      .field("playerState", &PlayerCombat::playerState)
      .field("rb", &PlayerCombat::rb)
      .field("hitZRange", &PlayerCombat::hitZRange, "depth of every hit box")
      .field("PunchCombo", &PlayerCombat::PunchCombo, "the punch chain, in order")
      .field("KickCombo", &PlayerCombat::KickCombo, "the kick chain, in order")
      .field("GRABCOMBO", &PlayerCombat::GRABCOMBO, "the grab chain, in order")
      .field("grabCombo", &PlayerCombat::grabCombo, "the grab opener")
      .field("MAGICKICK", &PlayerCombat::MAGICKICK)
      .field("BaseBallBat_Attack", &PlayerCombat::BaseBallBat_Attack, "one picked at random")
      .field("SwordAttack", &PlayerCombat::SwordAttack, "one picked at random")
      .field("NEWKICK", &PlayerCombat::NEWKICK)
      .field("NEWKICK1", &PlayerCombat::NEWKICK1)
      .field("NEWKICK2", &PlayerCombat::NEWKICK2)
      .field("JumpKickData", &PlayerCombat::JumpKickData, "the air attack")
      .field("GroundPunchData", &PlayerCombat::GroundPunchData, "punching an enemy lying down")
      .field("GroundKickData", &PlayerCombat::GroundKickData, "kicking an enemy lying down")
      .field("RunningPunch", &PlayerCombat::RunningPunch)
      .field("RunningKick", &PlayerCombat::RunningKick)
      .field("ButtKick", &PlayerCombat::ButtKick, "the strong kick of a bought butt kick")
      .field("comboContinueOnHit", &PlayerCombat::comboContinueOnHit,
             "a queued chain step is dropped when the attack hit nothing")
      .field("resetComboChainOnChangeCombo", &PlayerCombat::resetComboChainOnChangeCombo,
             "switching between actions restarts the chain")
      .field("invulnerableDuringJump", &PlayerCombat::invulnerableDuringJump)
      .field("GroundAttackDistance", &PlayerCombat::GroundAttackDistance,
             "reach for attacking an enemy lying down")
      .field("AttackStates", &PlayerCombat::AttackStates, "states in which input is processed")
      .field("HitableStates", &PlayerCombat::HitableStates)
      .field("DefendStates", &PlayerCombat::DefendStates)
      .field("MovementStates", &PlayerCombat::MovementStates, "states in which facing follows")
      .field("Joystick", &PlayerCombat::Joystick, "the HUD stick; the object tagged JoyStick")
      .field("CanAttackNext", &PlayerCombat::CanAttackNext, "a sword swing may start")
      .field("Cam", &PlayerCombat::Cam, "the camera rig; the object tagged MC_gb")
      .field("IS_Allow_Move", &PlayerCombat::IS_Allow_Move, "the power strike's dash is on")
      .operation("Ready", &PlayerCombat::Ready)
      .operation("CheckForHit", &PlayerCombat::CheckForHit)
      .operation("TurnToDir", &PlayerCombat::TurnToDir)
      .operation("Call_Do_Attack", &PlayerCombat::Call_Do_Attack)
      .operation("Disable_Cameras", &PlayerCombat::Disable_Cameras)
      .operation("Show_Second_Camera", &PlayerCombat::Show_Second_Camera);
  // The defence, weapon and grab parts of the class add their own fields through these three.
  BindDefence(type);
  BindWeapons(type);
  BindGrab(type);
}

// A reference already set is kept; only the empty ones are looked up. A missing animator, state or
// rigidbody is logged and does not stop the fighter, because the helpers below test their
// reference before using it.
void PlayerCombat::start() {
  if (!animator) animator = object().get_component_in_children<UnitAnimator>();
  if (!playerState) playerState = object().get_component<UnitState>();
  if (!rb) rb = object().get_component<engine::Rigidbody>();
  if (!Joystick) Joystick = engine().find_with_tag("JoyStick");
  if (!Cam) Cam = engine().find_with_tag("MC_gb");
  if (!ingame_gui_Script) ingame_gui_Script = IngameGui::Find(engine());
  TakeHudLinks();
  // Needs Cam, so it has to come after the tag lookup above.
  if (!PLayer_Magic_Kick_Pos_OBJ && Cam) {
    PLayer_Magic_Kick_Pos_OBJ = engine::find_descendant(*Cam.get(), "Player_Pos_For_Magic_Kick");
  }
  // Hit checks get a mask of enemies and destroyable objects. The environment layer is kept by
  // itself and stays out of that mask.
  const engine::LayerTable& layers = engine().layers();
  EnemyLayer = layers.layer_by_name("Enemy");
  DestroyableObjectLayer = layers.layer_by_name("DestroyableObject");
  EnvironmentLayer = layers.layer_by_name("Environment");
  HitLayerMask = engine::LayerMask::of(EnemyLayer) | engine::LayerMask::of(DestroyableObjectLayer);
  engine::Logger& log = engine().log();
  const std::string& name = object().name();
  if (!animator) log.once(engine::LogLevel::kError, "No player animator found inside " + name);
  if (!playerState) log.once(engine::LogLevel::kError, "No playerState component found on " + name);
  if (!rb) log.once(engine::LogLevel::kError, "No rigidbody component found on " + name);
  // Without invulnerability the two jump states count as states he can be hit in. They are
  // appended to the list from the data, not put in its place.
  if (!invulnerableDuringJump) {
    HitableStates.push_back(JUMPING);
    HitableStates.push_back(JUMPKICK);
  }
  // The fighter starts bare-handed unless code armed it already (a level type's gun).
  if (weaponsEquipped_ == 0) currentWeapon.reset();
  FindWeaponBone();
}

// The events are shared by the whole game, so the two handles are kept for on_disable to remove
// exactly this fighter's handlers.
void PlayerCombat::on_enable() {
  InputManagerEvents& e = InputManager::events(engine());
  direction_subscription_ = e.onDirectionInputEvent.subscribe(
      *this, [this](engine::Vec2 dir, bool double_tap) { OnDirectionInputEvent(dir, double_tap); });
  action_subscription_ = e.onInputEvent.subscribe(
      *this, [this](const std::string& action, BUTTONSTATE state) { OnInputEvent(action, state); });
}

void PlayerCombat::on_disable() {
  InputManagerEvents& e = InputManager::events(engine());
  e.onDirectionInputEvent.unsubscribe(direction_subscription_);
  e.onInputEvent.unsubscribe(action_subscription_);
}

void PlayerCombat::update() {
  PowerStrikeDash();
  // Movement writes the ground contact into the controller every physics step.
  if (const UnitAnimator* a = animator.get()) isGrounded = a->GetAnimatorBool("isGrounded");
  // Defending follows the held state of the key, read anew each frame, and not a single press
  // event.
  Defend(InputManager::events(engine()).defendKeyDown);
  WalkEnemyAlongWall();
}

// Each request from SetVelocity is written to the body once. Of several requests between two
// physics steps only the last one counts, and after the write the physics is free to change the
// velocity again.
void PlayerCombat::fixed_update() {
  if (!updateVelocity) return;
  if (engine::Rigidbody* body = rb.get()) body->set_velocity(fixedVelocity);
  updateVelocity = false;
}

void PlayerCombat::late_update() {
  // Attacks that travel by their animation (root motion) carry the root along with the model.
  UnitAnimator* a = animator.get();
  // While root motion is off, the model's local offset is left alone.
  const engine::Animator* controller = a ? a->animator.get() : nullptr;
  if (!controller || !controller->apply_root_motion) return;
  engine::SceneObject& model = a->object();
  const engine::Vec3 moved = model.local_position();
  if (moved == engine::Vec3::zero()) return;
  // The offset is in the model's own axes, and facing Left is half a turn from facing Right, so
  // its sign follows the direction. A local x of 0.2 moves the root by +0.2 when he faces Right
  // and by -0.2 when he faces Left.
  object().set_position(object().position() +
                        moved * static_cast<float>(-sign_of(currentDirection)));
  // The offset now lives in the root. Left in place, it would be added again on the next frame.
  model.set_local_position(engine::Vec3::zero());
}

// Without a UnitState the fighter counts as IDLE, so the state lists are then tested against IDLE.
UNITSTATE PlayerCombat::CurrentState() const {
  const UnitState* s = playerState.get();
  return s ? s->currentState : IDLE;
}

void PlayerCombat::SetState(UNITSTATE state) {
  if (UnitState* s = playerState.get()) s->SetState(state);
}

bool PlayerCombat::InList(const std::vector<UNITSTATE>& list) const {
  return std::find(list.begin(), list.end(), CurrentState()) != list.end();
}

void PlayerCombat::AnimTrigger(const std::string& name) {
  if (UnitAnimator* a = animator.get()) a->SetAnimatorTrigger(name);
}

void PlayerCombat::AnimBool(const std::string& name, bool value) {
  if (UnitAnimator* a = animator.get()) a->SetAnimatorBool(name, value);
}

// The ground, chain and running rules call this before they start a strike, so that a grab does
// not go on beside it.
void PlayerCombat::ReleaseGrab() {
  Check_For_Grab_Make_Idle_ENEMY();
}

// Only x matters: a zero or purely vertical vector keeps the last facing, so letting go of the
// stick does not turn him. The body itself is not rotated here; doAttack does that through
// TurnToDir.
void PlayerCombat::OnDirectionInputEvent(engine::Vec2 inputVector, bool /*doubleTapActive*/) {
  if (!InList(MovementStates) || inputVector.x == 0) return;
  currentDirection = inputVector.x > 0 ? DIRECTION::Right : DIRECTION::Left;
}

// The order of the rules decides which one gets a press, and the first that returns true ends the
// search. Releases pass through as well, because ChainRules resets the chain on them too.
void PlayerCombat::OnInputEvent(const std::string& input, BUTTONSTATE buttonState) {
  if (!InList(AttackStates) || isDead) return;
  const bool press = buttonState == BUTTONSTATE::PRESS;
  // A copy, because AllInOneRule may replace the name with a concrete attack that the rules
  // further down then handle.
  std::string action = input;
  // There is no return here, so a "Fire" press still goes on to the rules below.
  if (action == "Fire" && press) useCurrentWeapon();
  if (BatOrSwordRules(action, press)) return;
  if (action == "Fly" && press) {
    AnimTrigger("flystart");
    return;
  }
  // One button, in order of preference: use the weapon in hand, else take the item in range, else
  // choose a strike. Only the last case goes on, for example as "Punch" to ChainRules or as
  // "runpunch" to RunningStrikeRules.
  if (action == "AllinOne" && press && CanAttack) {
    if (currentWeapon) {
      useCurrentWeapon();
      return;
    }
    if (itemInRange) {
      engine().log().write(engine::LogLevel::kInfo, "start interactiung");
      interactWithItem();
      return;
    }
    AllInOneRule(action);
  }
  // The button state is not tested, so letting go of Jump or Defend releases a grab as well.
  if (action == "Jump" || action == "Defend") ReleaseGrab();
  ExtraKickRule(action, press);
  if (RunningAndGroundRules(action, press)) return;
  if (ChainRules(action, press)) return;
  if (GrabRules(action, press)) return;
  RunningStrikeRules(action, press);
}

// True means the press is used up, even if the swing picked has no trigger and nothing starts.
// Only the sword waits for CanAttackNext, though a swing of either weapon clears it.
bool PlayerCombat::BatOrSwordRules(const std::string& action, bool press) {
  if (!press) return false;
  if (action == "AllinOne_BaseBallBat" && !BaseBallBat_Attack.empty()) {
    RandomSwing(BaseBallBat_Attack, BaseBallBatAttack);
    return true;
  }
  if (action == "AllinOne_Sword" && CanAttackNext && !SwordAttack.empty()) {
    RandomSwing(SwordAttack, SwordAttacks);
    return true;
  }
  return false;
}

// The list must not be empty, which the caller checks. It comes by reference because doAttack
// keeps the address of the chosen record in lastAttack; a local copy would leave that pointer
// dangling.
void PlayerCombat::RandomSwing(std::vector<DamageObject>& swings, UNITSTATE state) {
  const int pick = engine().random().range_exclusive(0, static_cast<int>(swings.size()));
  DamageObject& swing = swings[static_cast<size_t>(pick)];
  if (swing.animTrigger.empty()) return;
  CanAttackNext = false;
  doAttack(swing, state, swing.animTrigger);
}

// A result of exactly 1 from the distance check selects a running strike, clears CanAttack and
// restarts the counter. Any other result turns the cinematic cameras off and picks a close attack.
void PlayerCombat::AllInOneRule(std::string& action) {
  ++Counter_Attacks;
  if (Give_Dist_From_Front_Enemy() == 1) {
    CanAttack = false;
    Counter_Attacks = 0;
    const std::string strike = ChooseRunningStrike();
    if (!strike.empty()) {
      action = strike;
      LastAttackAction = strike;
    }
    return;
  }
  Disable_Cameras();
  // "Punch" stands twice among five entries, so it comes up in two of five even draws. The bounds
  // 0 and 4 are both included and must change with the length of the table.
  static const char* const kCloseAttacks[] = {"Punch", "Punch", "NewKick", "NewKick1", "NewKick2"};
  action = kCloseAttacks[engine().random().range_inclusive(0, 4)];
}

// Never returns the same strike twice running, and offers "MAGICKICK" only when IS_One_Enemy
// holds. Otherwise "runpunch" and "runKick1" simply alternate, since the coin then has no effect
// after either of them. The first strike with several enemies is "runpunch" in two of three draws.
std::string PlayerCombat::ChooseRunningStrike() {
  engine::Random& random = engine().random();
  const bool coin = random.range_exclusive(0, 2) == 0;
  if (LastAttackAction == "runpunch") return coin && IS_One_Enemy() ? "MAGICKICK" : "runKick1";
  if (LastAttackAction == "runKick1") return coin && IS_One_Enemy() ? "MAGICKICK" : "runpunch";
  if (LastAttackAction == "MAGICKICK") return coin ? "runKick1" : "runpunch";
  if (LastAttackAction.empty()) {
    switch (random.range_exclusive(0, 3)) {
      case 0:
        return "runpunch";
      case 1:
        return "runKick1";
      default:
        return IS_One_Enemy() ? "MAGICKICK" : "runpunch";
    }
  }
  return {};  // an unknown last strike leaves the action as it was
}

// Does not end the search: the same press goes on to the later rules. The record's trigger is
// passed as the input name, so lastAttackInput holds that trigger and not the button's action.
void PlayerCombat::ExtraKickRule(const std::string& action, bool press) {
  if (!press) return;
  DamageObject* record = nullptr;
  UNITSTATE state = IDLE;
  if (action == "NewKick") {
    record = &NEWKICK, state = NewKick;
  } else if (action == "NewKick1") {
    record = &NEWKICK1, state = NewKick1;
  } else if (action == "NewKick2") {
    record = &NEWKICK2, state = NewKick2;
  } else {
    return;
  }
  // The game:: prefix is needed where a member of the class has the same name as the state: here
  // MAGICKICK alone would mean the damage record.
  static const std::vector<UNITSTATE> kBusy = {
      NewKick2, NewKick1, game::MAGICKICK, NewKick, game::GRABCOMBO, PUNCH, KICK};
  if (InList(kBusy) || !isGrounded) return;
  SetState(state);
  StartIfTriggered(*record, state, record->animTrigger);
}

// Running strikes are tested first, then the weapon, then an enemy on the ground. The test against
// PUNCH or KICK lets a press during that same attack go on to ChainRules, where it can queue the
// next step.
bool PlayerCombat::RunningAndGroundRules(const std::string& action, bool press) {
  if (!press || !isGrounded) return false;
  const UNITSTATE state = CurrentState();
  if (action == "Punch" && state == RUN) {
    RunningAttack(RunningPunch, "Punch");
    return true;
  }
  if (action == "Kick" && state == RUN) {
    RunningAttack(RunningKick, "Kick");
    return true;
  }
  if (WeaponPunchRules(action)) return true;
  if (action == "Punch" && state != PUNCH && NearbyEnemyDown()) {
    ReleaseGrab();
    StartIfTriggered(GroundPunchData, GROUNDPUNCH, "Punch");
    return true;
  }
  if (action == "Kick" && state != KICK && NearbyEnemyDown()) {
    ReleaseGrab();
    StartIfTriggered(GroundKickData, GROUNDKICK, "Kick");
    return true;
  }
  return false;
}

bool PlayerCombat::ChainRules(const std::string& action, bool press) {
  // The reset comes before the press test, so releasing another button also breaks the chain. The
  // value -1 makes the next step 0, whether AdvanceChain counts up or starts over. It also applies
  // to a queued step: Kick pressed during a punch sends the queued punch back to step 0.
  if (resetComboChainOnChangeCombo && action != lastAttackInput) {
    ReleaseGrab();
    attackNum = -1;
  }
  if (!press) return false;
  const UNITSTATE state = CurrentState();
  const bool in_chain = state == PUNCH || state == KICK;
  if (action == "Punch" && isGrounded && !in_chain) {
    ReleaseGrab();
    AdvanceChain(PunchCombo, continuePunchCombo);
    if (attackNum >= 0 && attackNum < static_cast<int>(PunchCombo.size())) {
      StartIfTriggered(PunchCombo[static_cast<size_t>(attackNum)], PUNCH, "Punch");
    }
    return true;
  }
  // A second press during a punch is only remembered; Ready starts the step when the current one
  // ends. In a chain of three, steps 0 and 1 can queue a follow-up, but step 2 cannot, and the
  // press goes on to the later rules.
  if (action == "Punch" && isGrounded && state == PUNCH && !continuePunchCombo) {
    ReleaseGrab();
    if (attackNum < static_cast<int>(PunchCombo.size()) - 1) {
      QueueStep(true, false, false);
      return true;
    }
  }
  // In the air both buttons give the same attack, recorded as "Kick". doAttack sets no timed end
  // for JUMPKICK.
  if ((action == "Punch" || action == "Kick") && !isGrounded) {
    ReleaseGrab();
    if (!JumpKickData.animTrigger.empty()) {
      doAttack(JumpKickData, JUMPKICK, "Kick");
      start_routine(AirAttackHits(), "AirAttackHits");
    }
    return true;
  }
  if (action == "Kick" && isGrounded && !in_chain) {
    ReleaseGrab();
    AdvanceChain(KickCombo, continueKickCombo);
    // Kick chain steps start even without a trigger: the chain is the kick's own animation.
    if (attackNum >= 0 && attackNum < static_cast<int>(KickCombo.size())) {
      doAttack(KickCombo[static_cast<size_t>(attackNum)], KICK, "Kick");
    }
    return true;
  }
  if (action == "Kick" && isGrounded && state == KICK && !continueKickCombo) {
    ReleaseGrab();
    if (attackNum < static_cast<int>(KickCombo.size()) - 1) {
      QueueStep(false, true, false);
      return true;
    }
  }
  return false;
}

// Unlike "Punch" and "Kick" in RunningAndGroundRules, these names do not need the RUN state, so
// AllInOneRule can start a running strike from standing.
bool PlayerCombat::RunningStrikeRules(const std::string& action, bool press) {
  if (!press || !isGrounded) return false;
  if (action == "runpunch") {
    RunningAttack(RunningPunch, "Punch");
    return true;
  }
  if (action == "runKick1") {
    RunningAttack(RunningKick, "Kick");
    return true;
  }
  if (action == "runkick") {
    PowerStrike();
    return true;
  }
  return false;
}

// The state is ATTACK and not PUNCH or KICK, so ChainRules does not take the strike for a chain
// step to be followed up.
void PlayerCombat::RunningAttack(DamageObject& record, const std::string& input) {
  AnimBool("Run", false);
  ReleaseGrab();
  StartIfTriggered(record, ATTACK, input);
}

// An empty trigger marks a record without an animation, and nothing starts. Callers that return
// true still use up the press.
void PlayerCombat::StartIfTriggered(DamageObject& record, UNITSTATE state,
                                    const std::string& input) {
  if (!record.animTrigger.empty()) doAttack(record, state, input);
}

// Picks the step for a fresh press. With a duration of 0.4, a reset time of 0.3 and a start at
// 10.0, a press at 10.6 moves on one step and one at 10.8 begins again at 0. After the last step
// it also returns to 0. The window belongs to the last attack of whatever kind, so without the
// reset in ChainRules a kick can carry on the count of a punch.
void PlayerCombat::AdvanceChain(const std::vector<DamageObject>& chain, bool queued) {
  const double now = engine().time().time();
  // A start time of 0 marks a step that hit nothing: the window is closed even in the first
  // second of a level, when "0 + duration + reset" would still lie ahead.
  const bool window_open =
      lastAttack && lastAttackTime > 0 &&
      now < lastAttackTime + static_cast<double>(lastAttack->duration + lastAttack->comboResetTime);
  if (window_open && !queued && attackNum < static_cast<int>(chain.size()) - 1) {
    ++attackNum;
  } else {
    attackNum = 0;
  }
}

// Sets all three flags together, so at most one chain is queued as it is called here, and three
// times false clears the queue.
void PlayerCombat::QueueStep(bool punch, bool kick, bool grab) {
  continuePunchCombo = punch;
  continueKickCombo = kick;
  continueGRABCOMBO = grab;
}

// Starts any attack. The address of the record is kept in lastAttack after the call, so the record
// has to live on, and a chain's vector must not be resized while it is in use.
void PlayerCombat::doAttack(DamageObject& damageObject, UNITSTATE state,
                            const std::string& inputAction) {
  // This attack travels by its animation; late_update moves the root only while root motion is on.
  if (damageObject.animTrigger == "MAGICKICK") {
    const UnitState* s = playerState.get();
    engine::SceneObject* model = s ? s->Player_Animator.get() : nullptr;
    if (engine::Animator* a = model ? model->get_component<engine::Animator>() : nullptr) {
      a->set_apply_root_motion(true);
    }
  }
  // Has to come before the direction is stored and before TurnToDir, which ignores a value that is
  // neither Left nor Right.
  FaceSomewhere();
  AnimTrigger(damageObject.animTrigger);
  SetState(state);
  lastAttack = &damageObject;
  damageObject.inflictor = object().ref();
  lastAttackTime = static_cast<float>(engine().time().time());
  lastAttackInput = inputAction;
  lastAttackDirection = currentDirection;
  if (damageObject.animTrigger == "GRABCOMBOHIT3KNOCK") Can_Get_Hit = true;
  TurnToDir(currentDirection);
  // On the ground he stops before the strike; in the air he keeps his momentum.
  if (isGrounded) SetVelocity(engine::Vec3::zero());
  if (damageObject.forwardForce > 0) {
    float force = damageObject.forwardForce;
    // The flag is used up only by an attack with a forward force. The flip comes after TurnToDir,
    // so the body and lastAttackDirection keep the former side for this attack while the push goes
    // the other way.
    if (is_DirectionChanged) {
      is_DirectionChanged = false;
      force = -force;
      currentDirection = currentDirection == DIRECTION::Left ? DIRECTION::Right : DIRECTION::Left;
    }
    if (UnitAnimator* a = animator.get()) a->object().send_message("AddForce", force);
  }
  // One end per attack: the previous attack's pending end would cut this one short.
  cancel_invoke("Ready");
  // The same record can start twice in a row, so its address alone does not identify an attack;
  // the count does.
  ++attacksStarted_;
  // The old timer is already cancelled at this point, so an air attack cannot be cut short by the
  // end of a ground attack.
  if (state == JUMPKICK) return;
  invoke("Ready", damageObject.duration);
  if (CurrentState() != game::MAGICKICK) {
    start_routine(GrabReleaseCheck(&damageObject, attacksStarted_), "GrabReleaseCheck");
  }
}

// Covers a direction that is not yet Left or Right by reading it from the body.
void PlayerCombat::FaceSomewhere() {
  if (currentDirection != DIRECTION::Left && currentDirection != DIRECTION::Right) {
    currentDirection = FacingOfBody();
  }
}

DIRECTION PlayerCombat::FacingOfBody() const {
  // Right looks along +z, Left along -z.
  return object().forward().z >= 0 ? DIRECTION::Right : DIRECTION::Left;
}

void PlayerCombat::Ready() {
  // Whichever end comes first (the animation's or the scheduled one) ends the attack.
  cancel_invoke("Ready");
  // With comboContinueOnHit, a miss drops the queued step and sets the time to 0. AdvanceChain
  // takes that as a closed window, so the next press starts at step 0.
  if (comboContinueOnHit && !targetHit) {
    QueueStep(false, false, false);
    lastAttackTime = 0;
  }
  // A queued step goes straight into its own state without passing through IDLE.
  if (continuePunchCombo) {
    RunQueuedStep(PunchCombo, PUNCH, "Punch");
  } else if (continueKickCombo) {
    RunQueuedStep(KickCombo, KICK, "Kick");
  } else if (continueGRABCOMBO) {
    RunQueuedStep(GRABCOMBO, game::GRABCOMBO, "GRABCOMBO");
  } else {
    SetState(IDLE);
  }
}

// The flags are cleared first, so a press during the new step can queue again. The number wraps:
// in a chain of three, 1 leads to 2 and 2 leads to 0. For an empty chain it becomes 0, and the
// size test below keeps that from being used as an index.
void PlayerCombat::RunQueuedStep(std::vector<DamageObject>& chain, UNITSTATE state,
                                 const std::string& input) {
  QueueStep(false, false, false);
  attackNum = attackNum + 1 < static_cast<int>(chain.size()) ? attackNum + 1 : 0;
  if (attackNum < static_cast<int>(chain.size())) {
    StartIfTriggered(chain[static_cast<size_t>(attackNum)], state, input);
  }
}

void PlayerCombat::TurnToDir(DIRECTION dir) {
  if (dir != DIRECTION::Left && dir != DIRECTION::Right) return;
  const engine::Quat facing =
      engine::Quat::look_rotation(engine::Vec3::forward() * static_cast<float>(-sign_of(dir)));
  // The body and the object get the same rotation at once, so neither is left with the old facing
  // until the next physics step.
  if (engine::Rigidbody* body = rb.get()) body->set_rotation(facing);
  object().set_rotation(facing);
}

void PlayerCombat::SetVelocity(engine::Vec3 velocity) {
  fixedVelocity = velocity;
  updateVelocity = true;
}

// Starts the running kick without the checks of OnInputEvent: state, ground contact and death are
// not tested here.
void PlayerCombat::Call_Do_Attack() {
  Enemy_Selected.reset();
  StartIfTriggered(RunningKick, ATTACK, "Kick");
}

// Returns true only if the kick started. The refusals come before ReleaseGrab, so a refused call
// leaves a running grab as it is.
bool PlayerCombat::Butt_Kick() {
  if (!InList(AttackStates) || isDead || !isGrounded || ButtKick.animTrigger.empty()) return false;
  static const std::vector<UNITSTATE> kBusy = {PUNCH, KICK, game::GRABCOMBO};
  if (InList(kBusy)) return false;
  ReleaseGrab();
  doAttack(ButtKick, ATTACK, "Kick");
  return true;
}

// Fills only what is still empty, so references set on the fighter win over the HUD's. A camera
// list is taken whole or not at all.
void PlayerCombat::TakeHudLinks() {
  const FighterHudLinks* links = FighterHudLinks::Find(engine());
  if (!links) return;
  if (!Button_HIT) Button_HIT = links->Button_HIT;
  if (!dEFEND_bTN) dEFEND_bTN = links->dEFEND_bTN;
  if (!SecondCamera) SecondCamera = links->SecondCamera;
  if (!MainCamera) MainCamera = links->MainCamera;
  if (Second_Cams_Left.empty()) Second_Cams_Left = links->Second_Cams_Left;
  if (SecondCams_Right.empty()) SecondCams_Right = links->SecondCams_Right;
}

// Picks the camera list for the current facing and aims its cameras at a point ahead of him at
// chest height. Without a rig nothing is switched on.
void PlayerCombat::Show_Second_Camera() {
  engine::SceneObject* rig = SecondCamera.get();
  if (!rig) return;
  rig->set_position(object().position());
  // Between him and the enemy the kick meets, so that both are in the picture.
  const float ahead = static_cast<float>(sign_of(currentDirection)) * kCinematicLookAhead;
  const engine::Vec3 chest = object().position() + engine::Vec3{ahead, kCinematicLookHeight, 0};
  const auto& cameras = currentDirection == DIRECTION::Left ? Second_Cams_Left : SecondCams_Right;
  for (const engine::ObjectRef& camera : cameras) {
    if (engine::SceneObject* o = camera.get()) {
      o->set_active(true);
      o->look_at(chest);
    }
  }
}

// Goes through both sides, because he may have turned since the cameras were switched on.
void PlayerCombat::Disable_Cameras() {
  for (const auto* list : {&Second_Cams_Left, &SecondCams_Right}) {
    for (const engine::ObjectRef& cam : *list) {
      if (engine::SceneObject* o = cam.get()) o->set_active(false);
    }
  }
}

void register_player_combat_types(engine::TypeRegistry& registry) {
  registry.add<PlayerCombat>();
}

}  // namespace game
