#pragma once
// The component placed on every enemy: each frame it measures where the player is, sorts that
// into a range band and, by the tactic the enemy manager handed out, walks in, keeps a
// distance, attacks or stands. It also spreads a group in depth so that its members do not
// queue on one line, lets enemies take pickups lying in the street and throws a carried weapon
// when the player comes near. It is what the player's combat reads of an enemy, and the name
// the enemy health bar shows.

#include <optional>
#include <vector>

#include "enemies/enemy_actions.h"
#include "units/enemy_target.h"
#include "units/ui_hud_health_bar.h"
#include "world/weapon.h"

namespace engine {
class Collider;
class Renderer;
}  // namespace engine

namespace game {

class EnemyAI : public EnemyActions, public IEnemyTarget, public INamedUnit {
 public:
  static constexpr std::string_view kTypeName = "EnemyAI";
  using RegisteredBase = EnemyActions;
  static void bind(engine::TypeBuilder<EnemyAI>& type);

  bool isBoss = false;
  engine::ObjectRef BulletSpawnPos;
  bool enableAI = true;
  engine::ObjectRef mesh;  // the skinned body whose visibility targeting tests
  engine::ObjectRef Partical_For_Magic_Kick;
  engine::ObjectRef itemInRange;
  engine::ObjectRef weaponBone;  // the hand holding a weapon; the model's right hand if unset
  std::optional<Weapon> currentWeapon;  // an armed enemy's template sets it
  float Min_Dist_Throw = 5;
  std::vector<UNITSTATE> ActiveAIStates = {IDLE, WALK};
  bool Allow_Move_Back = false;
  bool Allow_Cross_Wall_Enemy = false;
  engine::ObjectRef PlayerWeapon;
  bool Is_Equip = false;

  void start() override;
  void update() override;
  void fixed_update() override;
  void late_update() override;
  void on_destroy() override;
  void on_trigger_enter(engine::Collider& other) override;
  void on_trigger_exit(engine::Collider& other) override;

  // The hit points ran out (or a power killed it): the enemy leaves the fight.
  void Death();

  RANGE GetDistanceToTarget();
  void AI();
  void SetZSpread();
  void SetEnemyTactic(ENEMYTACTIC tactic) { enemyTactic = tactic; }
  void Check_Distance_Throw();
  void ItemInRange(engine::SceneObject* item);
  void ItemOutOfRange(engine::SceneObject* item);
  void interactWithItem();
  void pickupItem();
  // Arms the enemy with a copy of `weapon`, its hand model made in the hand.
  void equipWeapon(Weapon weapon);
  Weapon* GetCurrentWeapon() { return currentWeapon ? &*currentWeapon : nullptr; }

  // IEnemyTarget
  bool TargetIsDead() const override { return isDead; }
  DIRECTION TargetDirection() const override { return currentDirection; }
  UNITSTATE TargetState() const override { return enemyState; }
  bool TargetEngages() const override { return enemyTactic == ENEMYTACTIC::ENGAGE; }
  bool TargetVisible() const override;
  // The renderer whose visibility TargetVisible reads: the first under the mesh.
  engine::Renderer* MeshRenderer() const;
  // INamedUnit
  std::string UnitName() const override { return enemyName; }

 protected:
  bool IsBoss() const override { return isBoss; }
  Weapon* CarriedWeapon() override { return GetCurrentWeapon(); }
  void DropCarriedWeapon() override { currentWeapon.reset(); }

 private:
  // An enemy whose template arms it holds the weapon in its hand from the start.
  void EquipAuthoredWeapon();
  // The hand holding a weapon: the model's right hand unless the template names a bone.
  void FindWeaponBone();
  // The player is within reach of a blow, on the same depth line.
  bool MayAttackNow() const;
  void KeepDistanceByTactic();
};

}  // namespace game
