// What a throw or a shot sends off: the projectile the held weapon chooses, where it leaves,
// which way it flies and what it carries, the gun's spent shell, and the boss's stone shot.

#include <gmock/gmock.h>

#include "enemies/enemy_ai.h"
#include "engine/physics/rigidbody.h"
#include "player/player_combat.h"
#include "support/world_fixture.h"
#include "units/unit_animator.h"
#include "world/projectile.h"
#include "world/projectile_spawn_pos.h"

namespace {

using game::DIRECTION;
using game::Projectile;
using game::UnitAnimator;
using game::Weapon;
using testing_support::WorldTest;

// Drives UnitAnimator::SpawnProjectile on the sandbox player and on hand-built enemies, then finds
// the result by searching the world for Projectile components. The weapon held at the moment of
// the call decides whether anything leaves, so a test equips or assigns one first, sets the facing
// next and spawns last. Name, position, direction and damage are read before the world steps
// again, since flight moves the projectile. Facing Right means flying toward -x throughout.
Weapon Named(const std::string& name, int damage = 7) {
  Weapon w;
  w.weaponName = name;
  w.timesToUse = 5;
  w.damageObject.damage = damage;
  return w;
}

class SpawnProjectileTest : public WorldTest {
 protected:
  // The engine comes first, then the game systems, then the scene that needs both. The ten frames
  // let the scene's objects start before a test uses them.
  SpawnProjectileTest() {
    make_engine(game_assets());
    install_game_systems();
    // EXPECT and not ASSERT, because an ASSERT returns from its function and cannot be used in a
    // constructor.
    EXPECT_TRUE(world().load_scene("sandbox"));
    step(10);
  }
  engine::SceneObject& fighter() { return *world().find_with_tag("Player"); }
  game::PlayerCombat& combat() { return *fighter().get_component<game::PlayerCombat>(); }
  // The animator is looked up below the root, so callers pass the unit itself and not its model.
  UnitAnimator& model_of(engine::SceneObject& unit) {
    return *unit.get_component_in_children<UnitAnimator>();
  }
  std::vector<Projectile*> projectiles() { return world().find_objects_of_type<Projectile>(); }

  // An enemy as far as a throw reads one: the brain on the root, the facade on the model.
  game::EnemyAI& Enemy(bool boss, const Weapon& weapon) {
    engine::SceneObject& root = world().create_object(boss ? "Boss" : "Thug");
    root.set_tag("Enemy");
    root.set_position({4, 0, 2});
    auto& ai = root.add_component<game::EnemyAI>();
    ai.isBoss = boss;
    // With the brain off and its values not randomized, the unit keeps the weapon and facing given
    // here. All of it is set before the step below runs a first frame.
    ai.enableAI = false;
    ai.randomizeValues = false;
    ai.currentWeapon = weapon;
    ai.currentDirection = DIRECTION::Right;
    engine::SceneObject& shot_point = world().create_object("BulletSpawnPos", &root);
    // Local to the root: with the root unturned at (4, 0, 2), shots leave from (3.5, 1.5, 2).
    shot_point.set_local_position({-0.5f, 1.5f, 0});
    ai.BulletSpawnPos = shot_point;
    world().create_object("Model", &root).add_component<UnitAnimator>();
    step();
    return ai;
  }
};

TEST_F(SpawnProjectileTest, ARockInThePlayersHandMakesAStoneThatFliesTheWayThePlayerFaces) {
  combat().equipWeapon(Named("Rock"));
  combat().currentDirection = DIRECTION::Right;
  // Taken before the throw, as the reference for both the start and the distance flown.
  const engine::Vec3 from = combat().BulletSpawnPos->position();
  model_of(fighter()).SpawnProjectile("Stone");
  const std::vector<Projectile*> shots = projectiles();
  ASSERT_EQ(shots.size(), 1u);
  engine::SceneObject& stone = shots[0]->object();
  EXPECT_EQ(stone.name(), "ProjectileStone");
  EXPECT_EQ(stone.position(), from) << "a rock has no muzzle: it leaves at the spawn point";
  EXPECT_EQ(shots[0]->direction, DIRECTION::Right);
  EXPECT_EQ(shots[0]->damage.damage, 7);
  EXPECT_EQ(shots[0]->damage.inflictor.get(), &fighter());
  // Twenty frames at 60 a second are a third of a second, so passing two units asks for more than
  // 6 units a second.
  step(20);
  EXPECT_LT(stone.position().x, from.x - 2) << "toward -x, the fighter's facing";
}

TEST_F(SpawnProjectileTest, WeaponsThatAreNotThrownOrFiredSendNothing) {
  UnitAnimator& model = model_of(fighter());
  // Both calls ask for a knife, and neither hand holds one: the name passed in is not enough to
  // make a projectile. The single check at the end covers both calls.
  model.SpawnProjectile("Knife");  // no weapon at all
  combat().equipWeapon(Named("Sword"));
  model.SpawnProjectile("Knife");
  EXPECT_TRUE(projectiles().empty());
}

TEST_F(SpawnProjectileTest, TheGunShootsFromItsMuzzleAndThrowsOutAShellThatGoesAfterThreeSeconds) {
  combat().equipWeapon(combat().Gun);
  combat().currentDirection = DIRECTION::Left;
  // One frame passes between equipping the gun and looking for its muzzle under the weapon bone.
  step();
  const auto* muzzle = combat().weaponBone->get_component_in_children<game::ProjectileSpawnPos>();
  ASSERT_NE(muzzle, nullptr);
  const engine::Vec3 at = muzzle->object().position();
  model_of(fighter()).SpawnProjectile("Bullet");
  const std::vector<Projectile*> shots = projectiles();
  ASSERT_EQ(shots.size(), 1u);
  EXPECT_EQ(shots[0]->object().name(), "ProjectileBullet");
  EXPECT_EQ(shots[0]->object().position(), at);
  EXPECT_EQ(shots[0]->direction, DIRECTION::Left);
  EXPECT_EQ(shots[0]->damage.damage, combat().Gun.damageObject.damage);
  // A reference that turns false once the object is destroyed, so the shell's end can be tested
  // without touching a dead object.
  const engine::ObjectRef shell = world().find("ShellCase");
  ASSERT_TRUE(shell);
  step(5);
  EXPECT_GT(shell->get_component<engine::Rigidbody>()->velocity().length(), 1) << "thrown out";
  // Together with the five frames above this is about 2.88 s after the shot, and the next 0.3 s
  // reach about 3.18 s, so the two checks close in on three seconds from both sides.
  step_seconds(2.8);
  EXPECT_TRUE(shell);
  step_seconds(0.3);
  EXPECT_FALSE(shell);
}

TEST_F(SpawnProjectileTest, ABossWithARockShootsItsStoneAtThePlayerAndOtherEnemiesDoNot) {
  // The thug goes first, while the world holds no projectile, so the one found later can only be
  // the boss's.
  game::EnemyAI& thug = Enemy(false, Named("Rock"));
  model_of(thug.object()).SpawnProjectile("Stone");
  EXPECT_TRUE(projectiles().empty()) << "only the boss shoots stones";

  // A damage of 12 instead of the default 7 shows that the blow comes from this boss's weapon.
  game::EnemyAI& boss = Enemy(true, Named("Rock", 12));
  model_of(boss.object()).SpawnProjectile("Stone");
  const std::vector<Projectile*> shots = projectiles();
  ASSERT_EQ(shots.size(), 1u);
  EXPECT_EQ(shots[0]->object().name(), "ProjectileBullet 1");
  EXPECT_EQ(shots[0]->object().position(), boss.BulletSpawnPos->position());
  EXPECT_EQ(shots[0]->damage.damage, 12);
  EXPECT_EQ(shots[0]->direction, DIRECTION::Right)
      << "its template gives no direction, so it flies the way the boss faces";
}

TEST_F(SpawnProjectileTest, ABossWithAnotherWeaponShootsNothingAndAKnifeThrowerThrowsItsKnife) {
  // The knife is the same for both units here; only the boss flag separates the one who sends
  // nothing from the one who throws.
  game::EnemyAI& boss = Enemy(true, Named("Knife"));
  model_of(boss.object()).SpawnProjectile("Knife");
  EXPECT_TRUE(projectiles().empty());

  game::EnemyAI& thrower = Enemy(false, Named("Knife", 8));
  model_of(thrower.object()).SpawnProjectile("Knife");
  const std::vector<Projectile*> shots = projectiles();
  ASSERT_EQ(shots.size(), 1u);
  EXPECT_EQ(shots[0]->object().name(), "ProjectileKnife");
  EXPECT_EQ(shots[0]->direction, DIRECTION::Right);
  EXPECT_EQ(shots[0]->damage.damage, 8);
}

}  // namespace
