#pragma once
// The base of every enemy: its configuration and runtime state, walking by setting the body's
// velocity once per physics step, facing the player, walking to a wanted distance while
// watching for walls and cliffs, starting attacks from its list and checking where the blow
// lands, and throwing a carried weapon. Taking blows (blocks, staggers, knockdowns, grab holds)
// lives in enemy_hit_reactions.cpp. EnemyAI adds the decisions on top.

#include <string>
#include <string_view>
#include <vector>

#include "enemies/enemy_types.h"
#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/layers.h"
#include "engine/core/routine.h"
#include "engine/core/type_registry.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/rigidbody.h"
#include "units/damage_object.h"
#include "units/knockdown_flight.h"
#include "units/unit_animator.h"
#include "units/unit_state.h"
#include "world/weapon.h"

namespace game {

class UIJoystick;

// Raised with the enemy's object when the enemy leaves the fight for good.
using UnitEventHandler = engine::Event<engine::SceneObject*>;

class EnemyActions : public engine::Component, public IDamagable, public KnockdownBody {
 public:
  static constexpr std::string_view kTypeName = "EnemyActions";
  static void bind(engine::TypeBuilder<EnemyActions>& type);

  // Class-wide: one event per running game, shared by every enemy.
  static UnitEventHandler& OnUnitDestroy(engine::Engine& engine);

  engine::ObjectRef target;
  engine::Ref<UnitAnimator> animator;
  engine::ObjectRef GFX;
  engine::Ref<engine::Rigidbody> rb;
  engine::Ref<engine::CapsuleCollider> capsule;
  // Records are handed to victims by reference: this list is never resized in play.
  std::vector<DamageObject> AttackList;
  bool PickRandomAttack = false;
  float hitZRange = 2.0f;
  float defendChance = 0;
  float hitRecoveryTime = 0.4f;
  float standUpTime = 1.1f;
  bool canDefendDuringAttack = false;
  bool AttackPlayerAirborne = false;
  DamageObject* lastAttack = nullptr;  // an entry of AttackList or the thrown weapon's record
  int AttackCounter = 0;
  bool canHitEnemies = false;
  bool canHitDestroyableObjects = false;
  float lastAttackTime = 0;
  bool pickARandomName = false;
  std::string enemyNamesList;  // content path of a text file, one name per line
  std::string enemyName;
  float attackRangeDistance = 1.4f;
  float closeRangeDistance = 2.0f;
  float midRangeDistance = 3.0f;
  float farRangeDistance = 4.5f;
  float RangeMarging = 1.0f;
  float walkSpeed = 1.95f;
  float walkBackwardSpeed = 1.2f;
  float sightDistance = 10;
  float attackInterval = 1.2f;
  float rotationSpeed = 15;
  float lookaheadDistance = 0;
  bool ignoreCliffs = false;
  float KnockdownTimeout = 0;
  float KnockdownUpForce = 5;
  float KnockbackForce = 4;
  engine::LayerMask HitLayerMask;
  engine::LayerMask CollisionLayer;
  bool randomizeValues = true;
  float zSpreadMultiplier = 3;
  RANGE range = RANGE::ATTACKRANGE;
  ENEMYTACTIC enemyTactic = ENEMYTACTIC::ENGAGE;
  UNITSTATE enemyState = IDLE;
  DIRECTION currentDirection = static_cast<DIRECTION>(0);  // none until the first turn
  bool targetSpotted = false;
  bool cliffSpotted = false;
  bool wallspotted = false;
  bool isGrounded = false;
  bool isDead = false;
  engine::Vec3 moveDirection;
  float distance = 0;
  engine::Vec3 fixedVelocity;
  bool updateVelocity = false;
  bool Picked_Item = false;
  std::vector<UNITSTATE> NoMovementStates = {DEATH, game::ATTACK,      DEFEND, GROUNDHIT,
                                             HIT,   KNOCKDOWNGROUNDED, STANDUP};
  std::vector<UNITSTATE> HitableStates = {game::ATTACK, DEFEND, HIT,     IDLE,
                                          KICK,         PUNCH,  STANDUP, WALK};
  float ZSpread = 0;
  engine::Vec3 distanceToTarget;
  std::vector<UNITSTATE> defendableStates = {IDLE, WALK, DEFEND};
  engine::ObjectRef ingameguiScript;  // the HUD controller's object (tag "ingamegui")
  engine::ObjectRef Joystick;         // the HUD joystick
  bool Hard_Knockdown = false;
  float Min_Distance_For_KnockDown = 0;
  bool once = false;
  int count = 0;
  bool Allowed_Grab = true;
  float Min_Distance_To_MoveBack = 0;
  int hitKnockDownCount = 0;
  float hitKnockDownResetTime = 2.0f;
  float LastHitTime = 0;
  int KnockDownHits = 6;

  void OnStart();
  void SetRandomValues();
  std::string GetRandomName();
  void OnFixedUpdate();
  void SetVelocity(engine::Vec3 velocity);
  void OnLateUpdate();
  void Move(engine::Vec3 vector, float speed);
  void WalkTo(float proximityRange, float movementMargin);
  void Walk_Backward();
  bool WallSpotted();
  bool PitfallSpotted();
  bool IsGrounded();
  void TurnToDir(DIRECTION dir);
  void LookAtTarget(engine::SceneObject* _target);
  void ATTACK();
  void CheckForHit();
  void Ready();
  void Throw_Weapon();
  void Enable_Enemies();
  engine::Routine destroyCurrentWeapon(float delay);
  // Announces, once, that this enemy leaves the fight.
  void DestroyUnit();

  // Taking blows (enemy_hit_reactions.cpp).
  void Hit(DamageObject& d) override;
  void Defend();
  void UpdateHitCounter();
  void ShowHitEffectAtPosition(engine::Vec3 pos, const DamageObject& d);
  engine::Routine KnockDownSequence(engine::ObjectRef inflictor);
  engine::Routine GroundHit();
  void KnockDown_AFter_Death();
  void Leave_Item();
  void Destroy_Weapon();

 protected:
  // The parts of an enemy its brain owns; a bare EnemyActions has none of them.
  virtual bool IsBoss() const { return false; }
  virtual Weapon* CarriedWeapon() { return nullptr; }
  virtual void DropCarriedWeapon() {}

  float Now() const;
  void SetState(UNITSTATE state) { enemyState = state; }
  bool InList(const std::vector<UNITSTATE>& list, UNITSTATE state) const;
  void AnimTrigger(const std::string& name);
  void AnimFloat(const std::string& name, float value);
  float BodySpeed() const;
  // Walks along `direction` at `speed`, or stops when the ground ends or a wall is in the way.
  void WalkIfClear(engine::Vec3 direction, float speed, float speed_sign);
  void Stop();
  // Stops what a blow or death interrupts: the knockdown and ground-hit routines and the
  // pending calls that end or continue the current action.
  void CancelActions();

 private:
  // enemy_hit_reactions.cpp
  static void BindHitReactions(engine::TypeBuilder<EnemyActions>& type);
  void CancelPendingCalls();
  // The steps of a blow: a grab that holds the enemy (true: nothing more happens), the random
  // block, the count of quick blows, and the three reactions.
  bool Seized(DamageObject& d);
  bool Blocks(const DamageObject& d);
  void CountTowardKnockdown(DamageObject& d);
  void HitFeedback(const DamageObject& d);
  void KnockDown(const DamageObject& d);
  void Stagger(const DamageObject& d);
  void HoldAtGrabPoint(const DamageObject& d);
  void Land();
  // A body that lands on a prop (a dumpster, a bollard, a crate of the street) rolls off it
  // before it gets up: standing up there, its cliff probe would hold it on top for good, out of
  // the fighter's reach, and the level could not be cleared.
  engine::Routine RollOffProp(float street_y, float away);
  UIJoystick* HudJoystick();
  void FreeHudJoystick();
  void SendToHud(std::string_view message);
  // KnockdownBody: the body as the knockdown flight moves it.
  bool KnockdownGrounded() override { return IsGrounded(); }
  engine::Vec3 KnockdownVelocity() const override;
  void KnockdownQueueVelocity(engine::Vec3 velocity) override { SetVelocity(velocity); }

  bool unitDestroyAnnounced_ = false;
};

}  // namespace game
