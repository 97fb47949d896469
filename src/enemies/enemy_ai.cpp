/*
 * Runs one enemy from its first frame to its removal. Each frame update() measures the target
 * first, which refreshes range and distanceToTarget, then lets AI() turn range and enemyTactic
 * into a walk, a blow or idling. The tactic comes from EnemyManager, whose list start() joins and
 * on_destroy() leaves. Weapons run beside this: equipWeapon() sets Is_Equip, which makes update()
 * watch for a throw, and Picked_Item, which holds back ordinary blows.
 */
#include "enemies/enemy_ai.h"

#include <algorithm>
#include <cmath>

#include "enemies/enemy_manager.h"
#include "engine/anim/bone_pose.h"
#include "engine/core/engine.h"
#include "engine/physics/collider.h"
#include "engine/render/renderer.h"
#include "player/player_combat.h"
#include "world/weapon_pickup.h"

namespace game {

void EnemyAI::bind(engine::TypeBuilder<EnemyAI>& type) {
  type.operation("Death", &EnemyAI::Death);
  type.field("isBoss", &EnemyAI::isBoss)
      .field("BulletSpawnPos", &EnemyAI::BulletSpawnPos, "where the boss's shot leaves")
      .field("enableAI", &EnemyAI::enableAI, "while false the enemy only stands idle")
      .field("mesh", &EnemyAI::mesh, "the body whose visibility targeting tests")
      .field("Partical_For_Magic_Kick", &EnemyAI::Partical_For_Magic_Kick)
      .field("itemInRange", &EnemyAI::itemInRange)
      .field("weaponBone", &EnemyAI::weaponBone, "hand bone; the model's right hand if unset")
      .field("currentWeapon", &EnemyAI::currentWeapon, "the carried weapon; null for none")
      .field("Min_Dist_Throw", &EnemyAI::Min_Dist_Throw, "throws when the player is closer")
      .field("ActiveAIStates", &EnemyAI::ActiveAIStates, "states in which it decides")
      .field("Allow_Move_Back", &EnemyAI::Allow_Move_Back)
      .field("Allow_Cross_Wall_Enemy", &EnemyAI::Allow_Cross_Wall_Enemy)
      .field("PlayerWeapon", &EnemyAI::PlayerWeapon)
      .field("Is_Equip", &EnemyAI::Is_Equip, "holds a weapon ready to throw")
      .operation("AI", &EnemyAI::AI)
      .operation("SetZSpread", &EnemyAI::SetZSpread)
      .operation("SetEnemyTactic", &EnemyAI::SetEnemyTactic)
      .operation("Check_Distance_Throw", &EnemyAI::Check_Distance_Throw)
      .operation("ItemInRange", &EnemyAI::ItemInRange)
      .operation("ItemOutOfRange", &EnemyAI::ItemOutOfRange)
      .operation("interactWithItem", &EnemyAI::interactWithItem)
      .operation("pickupItem", &EnemyAI::pickupItem);
}

void EnemyAI::start() {
  // The body is built by now; watched before any targeting test reads it.
  if (engine::Renderer* renderer = MeshRenderer()) renderer->watch_visibility();
  EnemyManager& manager = EnemyManager::of(engine());
  manager.AddEnemy(object());
  // A new enemy has just been appended, so size minus one is its index: the third to join gets 2.
  ZSpread = static_cast<float>(manager.enemyList.size()) - 1;  // the index, until the spread
  // The delay gives enemies that start together time to join the list, since the spread depends on
  // its size.
  invoke("SetZSpread", 0.1);
  if (randomizeValues) SetRandomValues();
  OnStart();
  EquipAuthoredWeapon();
}

void EnemyAI::FindWeaponBone() {
  if (weaponBone) return;
  // The mannequin builds its bones when it wakes, so content cannot point at the hand.
  UnitAnimator* a = animator ? animator.get() : object().get_component_in_children<UnitAnimator>();
  if (a) weaponBone = engine::find_descendant(a->object(), "hand_r");
}

void EnemyAI::EquipAuthoredWeapon() {
  FindWeaponBone();
  // A copy of an armed enemy already holds its weapon.
  if (!currentWeapon || currentWeapon->HandCopy()) return;
  // equipWeapon() overwrites currentWeapon, so it is handed a separate copy.
  Weapon authored = *currentWeapon;
  equipWeapon(std::move(authored));
}

void EnemyAI::update() {
  engine::SceneObject* t = target.get();
  // Nothing is measured or thrown without a target or with the AI off; Death() and
  // DisableAllEnemyAIs() stop an enemy through this flag.
  if (!t || !enableAI) {
    Ready();
    return;
  }
  range = GetDistanceToTarget();
  if (!isDead) {
    if (InList(ActiveAIStates, enemyState) && targetSpotted) {
      AI();
    } else if (distanceToTarget.length() < sightDistance) {
      targetSpotted = true;  // once seen, the player is never forgotten
    }
  }
  // Stands outside the state test, so a weapon can be thrown in states where AI() does not run.
  if (Is_Equip) Check_Distance_Throw();
}

void EnemyAI::fixed_update() {
  OnFixedUpdate();
}

void EnemyAI::late_update() {
  OnLateUpdate();
}

void EnemyAI::on_destroy() {
  DestroyUnit();
  // After Death() the enemy is already off the list, and this second removal changes nothing.
  EnemyManager::of(engine()).RemoveEnemyFromList(&object());
}

// Sorts the target into a band, testing the nearest first, and stores distanceToTarget and
// distance on the way. Without a target it returns FARRANGE and leaves both as they were.
RANGE EnemyAI::GetDistanceToTarget() {
  const engine::SceneObject* t = target.get();
  if (!t) return RANGE::FARRANGE;
  distanceToTarget = t->position() - object().position();
  distance = distanceToTarget.length();
  const float dx = std::fabs(distanceToTarget.x);
  const float dz = std::fabs(distanceToTarget.z);
  // hitZRange is the full width of the strip around the enemy: at 2, the target must be less than
  // 1 away in depth.
  const float h = hitZRange / 2;
  if (Allow_Move_Back && dx < Min_Distance_To_MoveBack && dz < h) return RANGE::MOVEBACK;
  // In reach along x but off the depth line counts as CLOSERANGE, so AI() moves by tactic instead
  // of striking.
  if (dx <= attackRangeDistance) return dz < h ? RANGE::ATTACKRANGE : RANGE::CLOSERANGE;
  if (dx < midRangeDistance) return RANGE::CLOSERANGE;
  // The outer limit uses the full distance, so depth counts too: dx 6 and dz 8 make 10, which is
  // FARRANGE when farRangeDistance is 9.
  if (dx > closeRangeDistance && distance < farRangeDistance) return RANGE::MIDRANGE;
  return RANGE::FARRANGE;
}

void EnemyAI::AI() {
  LookAtTarget(target.get());
  if (Allow_Move_Back && range == RANGE::MOVEBACK) {
    WalkTo(attackRangeDistance, 0);  // closer than the band: backs off
    return;
  }
  if (range == RANGE::ATTACKRANGE) {
    // A spotted cliff rules out the blow, and the enemy goes on to what its tactic asks.
    if (!cliffSpotted) {
      // Every enemy in reach attacks once its interval has passed, whatever its tactic.
      if (MayAttackNow()) {
        ATTACK();
      } else {
        Ready();
      }
      return;
    }
    if (enemyTactic == ENEMYTACTIC::KEEPCLOSEDISTANCE) WalkTo(closeRangeDistance, 0);
  } else {
    if (enemyTactic == ENEMYTACTIC::ENGAGE) WalkTo(attackRangeDistance, 0);
    if (enemyTactic == ENEMYTACTIC::KEEPCLOSEDISTANCE) WalkTo(closeRangeDistance, RangeMarging);
  }
  // ENGAGE and KEEPCLOSEDISTANCE reach the default case there, so the walks ordered above are not
  // replaced by a second one.
  KeepDistanceByTactic();
}

void EnemyAI::KeepDistanceByTactic() {
  switch (enemyTactic) {
    case ENEMYTACTIC::KEEPMEDIUMDISTANCE:
      WalkTo(midRangeDistance, RangeMarging);
      break;
    case ENEMYTACTIC::KEEPFARDISTANCE:
      WalkTo(farRangeDistance, RangeMarging);
      break;
    case ENEMYTACTIC::STANDSTILL:
      Ready();
      break;
    default:
      break;
  }
}

bool EnemyAI::MayAttackNow() const {
  // Hit() also sets lastAttackTime, so a blow taken can start the wait afresh. The interval must
  // be exceeded: at 2 seconds, exactly 2 is still too soon.
  if (Now() - lastAttackTime <= attackInterval || Picked_Item) return false;
  const engine::SceneObject* t = target.get();
  const PlayerCombat* combat = t ? t->get_component<PlayerCombat>() : nullptr;
  return combat && combat->Can_Get_Hit;
}

// Places the group in a row centred on zero, one capsule diameter apart times zSpreadMultiplier.
// With three enemies, radius 0.5 and multiplier 1, indices 0, 1 and 2 give -1, 0 and 1. Without a
// capsule the radius is 0, and so is the offset.
void EnemyAI::SetZSpread() {
  const std::vector<engine::ObjectRef>& list = EnemyManager::of(engine()).enemyList;
  const auto it = std::find(list.begin(), list.end(), object().ref());
  if (it == list.end()) return;  // left the fight before its place in the group was set
  const float index = static_cast<float>(it - list.begin());
  const float n = static_cast<float>(list.size());
  const engine::CapsuleCollider* c = capsule.get();
  const float r = c ? c->radius() : 0.0f;
  ZSpread = zSpreadMultiplier * ((index - (n - 1) * 0.5f) * 2 * r);
  if (ZSpread > attackRangeDistance) ZSpread = attackRangeDistance - 0.1f;
}

void EnemyAI::Check_Distance_Throw() {
  const engine::SceneObject* t = target.get();
  if (!t || !currentWeapon) return;
  if (engine::Vec3::distance(t->position(), object().position()) >= Min_Dist_Throw) return;
  // Cleared before the throw, so update() does not ask for it again in the next frame.
  Is_Equip = false;
  Throw_Weapon();
}

void EnemyAI::on_trigger_enter(engine::Collider& other) {
  engine::SceneObject& trigger = other.object();
  if (Is_Equip || !(trigger.compare_tag("Knife") || trigger.compare_tag("Stone"))) return;
  if (trigger.child_count() == 0) return;
  itemInRange = trigger.child(0)->ref();
  // Half the time the enemy goes for it.
  if (engine().random().range_inclusive(0, 9) <= 4) {
    // With its collider off, the item cannot trigger this again for this enemy or another.
    other.set_enabled(false);
    interactWithItem();
  }
}

void EnemyAI::on_trigger_exit(engine::Collider& other) {
  engine::SceneObject& trigger = other.object();
  if (trigger.child_count() > 0) ItemOutOfRange(trigger.child(0));
}

void EnemyAI::ItemInRange(engine::SceneObject* item) {
  itemInRange = item ? item->ref() : engine::ObjectRef();
}

void EnemyAI::ItemOutOfRange(engine::SceneObject* item) {
  // Only the remembered item is forgotten, so leaving an older one does not lose a newer one.
  if (item && itemInRange == item->ref()) itemInRange = engine::ObjectRef();
}

void EnemyAI::interactWithItem() {
  engine::SceneObject* item = itemInRange.get();
  if (!item) return;
  if (const auto* pickup = item->get_component<WeaponPickup>()) AnimTrigger(pickup->ANim_Trigger);
  invoke("Ready", 0.3);
  // Due before Ready, so the item is taken before the enemy goes back to idling.
  // CancelPendingCalls() drops both by name, so a blow in between can stop the pickup.
  invoke("pickupItem", 0.2);
}

void EnemyAI::pickupItem() {
  // The pickup plays its effect and removes itself; it arms only the player.
  if (engine::SceneObject* item = itemInRange.get()) item->send_message("OnPickup", &object());
}

void EnemyAI::equipWeapon(Weapon weapon) {
  currentWeapon = std::move(weapon);
  currentWeapon->damageObject.inflictor = object().ref();
  const engine::SceneObject* hand_model = currentWeapon->playerHandPrefab.get();
  // Without a hand model the weapon is carried, but neither flag is set here, so it does not hold
  // back blows.
  if (!hand_model) return;
  Picked_Item = true;
  FindWeaponBone();
  engine::SceneObject* holder = weaponBone ? weaponBone.get() : &object();
  PlayerWeapon = engine().instantiate(*hand_model, holder);
  // From here on the record refers to the model in the hand, not to the template it was made from.
  currentWeapon->playerHandPrefab = PlayerWeapon;
  Is_Equip = true;
}

engine::Renderer* EnemyAI::MeshRenderer() const {
  const engine::SceneObject* body = mesh.get();
  return body ? body->get_component_in_children<engine::Renderer>() : nullptr;
}

// An enemy without a mesh or renderer counts as not visible.
bool EnemyAI::TargetVisible() const {
  const engine::Renderer* renderer = MeshRenderer();
  return renderer && renderer->is_visible();
}

}  // namespace game
