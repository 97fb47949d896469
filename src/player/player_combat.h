#pragma once
// The player's fighting component on the player root: it turns action input into attacks
// (punch and kick chains with a combo window, the one-button attack, extra kicks, running,
// jump, ground, bat and sword attacks), starts each through doAttack, ends each in Ready, and
// finds the hits of an attack's hit window (CheckForHit, the air-attack loop) with the small
// target queries the input rules rely on. It also carries the fighter's one weapon: picked
// up from the street or given by the level type, used by the attack and fire buttons, worn out
// by use or by hits. Hit detection and the queries live in player_combat_hits.cpp, the weapon
// half in player_combat_weapons.cpp, the grab chain and the magic kick in
// player_combat_grab.cpp.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/layers.h"
#include "engine/core/type_registry.h"
#include "engine/physics/rigidbody.h"
#include "player/input_manager.h"
#include "units/damage_object.h"
#include "units/knockdown_flight.h"
#include "units/level_type.h"
#include "units/unit_animator.h"
#include "units/unit_state.h"
#include "world/weapon.h"

namespace engine {
class Collider;
struct Collision;
}  // namespace engine

namespace game {

class EnemyAI;
class IngameGui;

class PlayerCombat : public engine::Component, public IDamagable, public KnockdownBody {
 public:
  static constexpr std::string_view kTypeName = "PlayerCombat";
  static void bind(engine::TypeBuilder<PlayerCombat>& type);
  static void BindDefence(engine::TypeBuilder<PlayerCombat>& type);

  // Distance band, along x, of an enemy a running strike starts against.
  static constexpr float kRunStrikeMinDistance = 2.0f;
  static constexpr float kRunStrikeMaxDistance = 2.25f;
  // The power strike's dash: a fixed step each frame, whatever the frame time, and the distance
  // to its point at which the kick starts.
  static constexpr float kDashStep = 2.0f;
  static constexpr float kDashArrival = 0.2f;
  // Where a cinematic camera looks: at chest height, a little ahead of the fighter.
  static constexpr float kCinematicLookHeight = 1.1f;
  static constexpr float kCinematicLookAhead = 1.2f;

  engine::ObjectRef ThunderParticalPos;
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
  DamageObject ButtKick;               // the strong kick a bought butt kick gives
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
  // The power strike: the enemy it dashes at, the point on that enemy's model it dashes to, and
  // whether the dash is under way.
  engine::ObjectRef Enemy_Selected;
  engine::ObjectRef Dest_Pos;
  bool IS_Allow_Move = false;
  engine::Ref<IngameGui> ingame_gui_Script;  // the HUD of the level; none outside a level
  engine::ObjectRef Cam;
  // The magic kick: the effect put out when the enemy is placed, and the camera rig's anchor
  // (its child "Player_Pos_For_Magic_Kick" unless content names one).
  engine::ObjectRef Partical_After_Player_Reached;
  engine::ObjectRef PLayer_Magic_Kick_Pos_OBJ;
  // Being hit (player_combat_defence.cpp).
  bool blockAttacksFromBehind = false;
  float hitRecoveryTime = 0.4f;
  float hitThreshold = 0.2f;
  float hitKnockBackForce = 1.5f;
  int knockdownHitCount = 3;
  float KnockdownTimeout = 0;
  float KnockdownUpForce = 5;
  float KnockbackForce = 4;
  float KnockdownStandUpTime = 0.8f;
  std::string knockdownVoiceSFX, hitVoiceSFX, deathVoiceSFX, defenceHitSFX, dropSFX;
  int hitKnockDownCount = 0;
  int hitKnockDownResetTime = 2;
  float LastHitTime = 0;
  // Walking a cornering enemy past the player along the wall.
  bool Move_Towards_Front = false;
  bool Move_Towards_Back = false;
  engine::ObjectRef Enemy_Near_Player;
  float offset = 0.5f;
  float speed = 0.2f;
  // Weapons.
  std::optional<Weapon> currentWeapon;  // none until one is equipped
  engine::ObjectRef itemInRange;        // the pickup the fighter stands at
  Weapon Gun;                           // the fighter's own gun: what pickups arm it with
  std::string GunAnimator;              // controller asset played while armed
  engine::ObjectRef GunInHand;
  engine::ObjectRef SwordInHand;
  engine::ObjectRef BaseBallBatInHand;
  std::vector<engine::ObjectRef> SwordsInHands;
  engine::ObjectRef weaponBone;      // the hand holding a weapon; the model's right hand if unset
  engine::ObjectRef BulletSpawnPos;  // where shots leave without a marker on the weapon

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
  // The HUD's butt-kick button: the strong kick, when the fighter is free to kick; true when it
  // started (and one bought kick is spent).
  bool Butt_Kick();
  void Disable_Cameras();
  // The magic kick's cinematic cut (its clip, through UnitAnimator.ToUnit): the level's second
  // camera for the side the fighter faces is set down by him, looking just ahead of him, over
  // the level camera; OFF_ScondCamera at the kick's end takes it away.
  void Show_Second_Camera();
  // Whether the HUD's attack and defend buttons take touches; the running strikes switch them
  // off while they play.
  void SetButtonsTakeTouches(bool take);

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

  // Being hit, blocking, knockdown and death (player_combat_defence.cpp).
  void Hit(DamageObject& d) override;
  void Defend(bool defend);
  void UpdateHitCounter();
  bool IsGrounded();
  void Death();
  void make_game_fail();
  void Move_Enemy_Both_Sides();
  void on_collision_enter(const engine::Collision& collision) override;
  // The weapon half (player_combat_weapons.cpp).
  void useCurrentWeapon();
  void interactWithItem();
  void pickupItem();
  void ItemInRange(engine::SceneObject* item);
  void ItemOutOfRange(engine::SceneObject* item);
  // Arms the fighter with a copy of `weapon`; the copy's hand model is made in the hand.
  void equipWeapon(Weapon weapon);
  engine::Routine destroyCurrentWeapon(float delay);
  Weapon* GetCurrentWeapon() { return currentWeapon ? &*currentWeapon : nullptr; }
  // A copy of `model` (a template) in the fighter's weapon hand: a gun, the sword, the bat.
  engine::SceneObject* HoldInHand(const engine::SceneObject& model);
  void Switch_COntrols(Level_Type leveType);
  // The bat stays drawn: the bat and fight control switch has nothing to do here.
  void Draw_BaseBallBat() {}
  void Un_Draw_BaseBallBat() {}

  // Grabs and the magic kick (player_combat_grab.cpp).
  // Lets go of an enemy held by the grab chain; nothing unless a holding step was the last.
  void Check_For_Grab_Make_Idle_ENEMY();
  // The same, also for the grab opener, and the fighter goes back to the stance first.
  void Check_For_Grab_Make_Idle_ENEMY_PLAYER();
  // One physics step after a release the fighter can be hit and the stick moves him again.
  engine::Routine Make_Joystic_Enable();
  // The magic kick's clip events (through UnitAnimator.ToUnit).
  void Set_Enemy_POs_Magic_Kick();
  void Set_Enemy_Pose_For_Magic_Kick();
  void Make_Enemy_Idle_If_Not_Attacked();
  engine::Routine Call_DOAttack();

  UNITSTATE CurrentState() const;
  // Lets the HUD joystick go back to rest and move the fighter again after a grab or a move
  // that held it.
  void FreeJoystick();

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
  // Before any stick input the fighter still faces somewhere: the way its body looks.
  void FaceSomewhere();

  // player_combat_grab.cpp
  static void BindGrab(engine::TypeBuilder<PlayerCombat>& type);
  // "GrabCombo", "GRABCOMBO" and "MAGICKICK"; true when the action was one of them.
  bool GrabRules(const std::string& action, bool press);
  void StartGrabChain();
  void LockJoystick();
  // Two real seconds after `started` began: a grab (or opener) no longer fed lets go.
  engine::Routine GrabReleaseCheck(DamageObject* started, uint64_t attack);
  // Living enemies with their AI off (the held one) fight on; then the stick is unlocked.
  void ReleaseHeldEnemies();
  void LetGo(bool fighterToIdle);
  engine::SceneObject* FirstEnemy() const;

  // player_combat_power_strike.cpp
  // The "runkick" button: the power strike, or the store when none is owned.
  void PowerStrike();
  void BeginPowerStrike(engine::SceneObject& target);
  // Every frame of the dash: toward Dest_Pos at a fixed step, then the kick.
  void PowerStrikeDash();
  // Turns the fighter around toward a target behind him; the next push is reversed for it.
  void TurnAround();
  // The fighter's controls and guard come back (a dash whose target vanished).
  void GiveBackControls();

  // player_combat_weapons.cpp
  static void BindWeapons(engine::TypeBuilder<PlayerCombat>& type);
  void FindWeaponBone();
  // The HUD's buttons and the level's cameras the scene links for the fighter (FighterHudLinks).
  void TakeHudLinks();
  // "Punch" picks up the item in range or uses the carried weapon; true when handled.
  bool WeaponPunchRules(const std::string& action);
  // The weapon's hand model and the attack record it lends, gone with the weapon.
  void DropCurrentWeapon();
  // The level's shooting buttons in place of its fighting ones, once a gun is drawn.
  void UseShootingControls();
  // The HUD's bullet counter shows the shots left in the carried gun's clip.
  void ShowShotsLeft();
  void ShowModel(const engine::ObjectRef& model);
  void UseGunAnimator();

  // player_combat_defence.cpp
  engine::Routine KnockDownSequence(engine::ObjectRef inflictor);
  // KnockdownBody
  bool KnockdownGrounded() override { return IsGrounded(); }
  engine::Vec3 KnockdownVelocity() const override;
  void KnockdownQueueVelocity(engine::Vec3 velocity) override { SetVelocity(velocity); }
  void Block(const DamageObject& d);
  void HitReaction(const DamageObject& d);
  void KnockDown(const DamageObject& d);
  void PlayAboveHead(const std::string& sfx);
  // The enemy within reach of the player that may be walked past him, if any.
  EnemyAI* EnemyInReach() const;
  void SendPastPlayer(EnemyAI& enemy);
  void WalkEnemyAlongWall();
  engine::Routine HandEnemyBack(engine::ObjectRef enemy);

  // player_combat_hits.cpp
  std::vector<engine::Collider*> HitBoxColliders(const DamageObject& record, DIRECTION d);
  engine::Routine AirAttackHits();
  std::vector<engine::SceneObject*> TaggedEnemies() const;

  bool hitBefore_ = false;            // LastHitTime means something only after the first hit
  int weaponsEquipped_ = 0;           // tells a pending break which weapon it was meant for
  uint64_t attacksStarted_ = 0;       // tells a grab release check whether its attack still runs
  engine::ObjectRef magicKickEnemy_;  // the enemy the magic kick stopped, until it fights on
  engine::SubscriptionId direction_subscription_ = 0;
  engine::SubscriptionId action_subscription_ = 0;
};

void register_player_combat_types(engine::TypeRegistry& registry);

}  // namespace game
