#pragma once
// The player's fighting component on the player root: it turns action input into attacks
// (punch and kick chains with a combo window, the one-button attack, extra kicks, running,
// jump, ground, bat and sword attacks), starts each through doAttack, ends each in Ready, and
// finds the hits of an attack's hit window (CheckForHit, the air-attack loop) with the small
// target queries the input rules rely on. Hit detection and the queries live in
// player_combat_hits.cpp.

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/layers.h"
#include "engine/core/type_registry.h"
#include "engine/physics/rigidbody.h"
#include "player/input_manager.h"
#include "units/damage_object.h"
#include "units/unit_animator.h"
#include "units/unit_state.h"

namespace engine {
class Collider;
}

namespace game {

class PlayerCombat : public engine::Component {
 public:
  static constexpr std::string_view kTypeName = "PlayerCombat";
  static void bind(engine::TypeBuilder<PlayerCombat>& type);

  // Distance band, along x, of an enemy a running strike starts against.
  static constexpr float kRunStrikeMinDistance = 2.0f;
  static constexpr float kRunStrikeMaxDistance = 2.25f;

  bool CanAttack = true;
  engine::ObjectRef Knee_Point;  // where the enemy shows the sparks of a running kick
  engine::ObjectRef Button_HIT;
  engine::ObjectRef dEFEND_bTN;
  engine::ObjectRef SecondCamera;
  engine::ObjectRef MainCamera;
  std::vector<engine::ObjectRef> Second_Cams_Left;
  std::vector<engine::ObjectRef> SecondCams_Right;
  engine::Ref<UnitAnimator> animator;
  engine::Ref<UnitState> playerState;
  engine::Ref<engine::Rigidbody> rb;
  float hitZRange = 2;
  int attackNum = -1;
  // Attack records are handed to victims by reference: these lists are never resized in play.
  std::vector<DamageObject> PunchCombo;
  std::vector<DamageObject> KickCombo;
  std::vector<DamageObject> GRABCOMBO;
  DamageObject grabCombo;
  DamageObject MAGICKICK;
  std::vector<DamageObject> BaseBallBat_Attack;
  std::vector<DamageObject> SwordAttack;
  DamageObject NEWKICK;
  DamageObject NEWKICK1;
  DamageObject NEWKICK2;
  DamageObject JumpKickData;
  DamageObject GroundPunchData;
  DamageObject GroundKickData;
  DamageObject RunningPunch;
  DamageObject RunningKick;
  DamageObject* lastAttack = nullptr;  // one of the records above
  bool comboContinueOnHit = true;
  bool resetComboChainOnChangeCombo = false;
  bool invulnerableDuringJump = false;
  float GroundAttackDistance = 1.5f;
  DIRECTION currentDirection = static_cast<DIRECTION>(0);  // none until the first input
  bool continuePunchCombo = false;
  bool continueKickCombo = false;
  bool continueGRABCOMBO = false;
  float lastAttackTime = 0;
  bool targetHit = false;
  bool isDead = false;
  int EnemyLayer = -1;
  int DestroyableObjectLayer = -1;
  int EnvironmentLayer = -1;
  engine::LayerMask HitLayerMask;
  bool isGrounded = false;
  engine::Vec3 fixedVelocity;
  bool updateVelocity = false;
  std::string lastAttackInput;
  DIRECTION lastAttackDirection = static_cast<DIRECTION>(0);
  bool Can_Get_Hit = true;
  std::string LastAttackAction;
  std::vector<UNITSTATE> AttackStates = {IDLE,        WALK,   RUN,  JUMPING,   PUNCH,
                                         KICK,        DEFEND, GRAB, GrabCombo, game::GRABCOMBO,
                                         SwordAttacks};
  std::vector<UNITSTATE> HitableStates = {DEFEND,      HIT,        IDLE,        LAND,
                                          PUNCH,       KICK,       THROW,       WALK,
                                          RUN,         GROUNDKICK, GROUNDPUNCH, BaseBallBatAttack,
                                          SwordAttacks};
  std::vector<UNITSTATE> DefendStates = {IDLE, DEFEND, WALK, RUN};
  std::vector<UNITSTATE> MovementStates = {IDLE, WALK, RUN, JUMPING, JUMPKICK, LAND, DEFEND};
  engine::ObjectRef Joystick;
  bool CanAttackNext = true;
  int Counter_Attacks = 0;
  bool is_DirectionChanged = false;
  engine::ObjectRef Enemy_Selected;
  engine::ObjectRef Cam;

  void start() override;
  void on_enable() override;
  void on_disable() override;
  void update() override;
  void fixed_update() override;
  void late_update() override;

  void OnInputEvent(const std::string& action, BUTTONSTATE buttonState);
  void OnDirectionInputEvent(engine::Vec2 inputVector, bool doubleTapActive);
  void doAttack(DamageObject& damageObject, UNITSTATE state, const std::string& inputAction);
  void Ready();
  void TurnToDir(DIRECTION dir);
  void SetVelocity(engine::Vec3 velocity);
  void Call_Do_Attack();
  void Disable_Cameras();

  // Hit detection and target queries (player_combat_hits.cpp).
  void CheckForHit();
  bool isFacingTarget(const engine::SceneObject& g) const;
  bool NearbyEnemyDown();
  int Give_Dist_From_Front_Enemy();
  bool IS_One_Enemy();
  bool Active_EnemiesMorethanONE(const std::vector<engine::SceneObject*>& enemies) const;
  bool EnemyNotThere_Before(const std::vector<engine::SceneObject*>& enemies) const {
    return enemies.size() < 2;
  }

  UNITSTATE CurrentState() const;

 private:
  // The input rules, in the order they are tried; each returns true when processing stops.
  bool BatOrSwordRules(const std::string& action, bool press);
  // Turns the one-button attack into a running strike or a close attack.
  void AllInOneRule(std::string& action);
  void ExtraKickRule(const std::string& action, bool press);
  bool RunningAndGroundRules(const std::string& action, bool press);
  bool ChainRules(const std::string& action, bool press);
  bool RunningStrikeRules(const std::string& action, bool press);
  std::string ChooseRunningStrike();

  // Moves the chain on one step, or back to its start when the combo window is closed.
  void AdvanceChain(const std::vector<DamageObject>& chain, bool queued);
  // Runs the queued step of `chain` that Ready found.
  void RunQueuedStep(std::vector<DamageObject>& chain, UNITSTATE state, const std::string& input);
  void QueueStep(bool punch, bool kick, bool grab);
  void StartIfTriggered(DamageObject& record, UNITSTATE state, const std::string& input);
  void RandomSwing(std::vector<DamageObject>& swings, UNITSTATE state);
  void RunningAttack(DamageObject& record, const std::string& input);
  // A grab combo in progress is released before most actions; the grab half of the fighter
  // answers this message.
  void ReleaseGrab();
  void SetState(UNITSTATE state);
  bool InList(const std::vector<UNITSTATE>& list) const;
  void AnimTrigger(const std::string& name);
  void AnimBool(const std::string& name, bool value);
  DIRECTION FacingOfBody() const;

  // player_combat_hits.cpp
  std::vector<engine::Collider*> HitBoxColliders(const DamageObject& record, DIRECTION d);
  engine::Routine AirAttackHits();
  void FreeJoystick();
  void SetButtonsTakeTouches(bool take);
  std::vector<engine::SceneObject*> TaggedEnemies() const;

  engine::SubscriptionId direction_subscription_ = 0;
  engine::SubscriptionId action_subscription_ = 0;
};

void register_player_combat_types(engine::TypeRegistry& registry);

}  // namespace game
