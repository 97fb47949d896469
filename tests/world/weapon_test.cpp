// The weapon record: how uses and landed blows wear it, and what it leaves when it breaks.

#include <gmock/gmock.h>

#include <algorithm>

#include "support/world_fixture.h"
#include "world/time_to_live.h"
#include "world/weapon.h"

namespace {

using game::DEGENERATETYPE;
using game::Weapon;
using testing_support::WorldTest;

// Checks how a weapon's count of uses falls, which sound its blows carry, and what breaking leaves
// in the world. Bat builds a record with different hit and break sounds, so a change in hitSFX
// shows when the weapon is about to break. The record tests need no engine; the later ones run in
// a world because they create and remove objects.
Weapon Bat(int uses, DEGENERATETYPE wear) {
  Weapon w;
  w.weaponName = "Bat";
  w.timesToUse = uses;
  w.degenerateType = wear;
  w.damageObject.hitSFX = "Punch";
  w.breakSound = "Break";
  return w;
}

TEST(Weapon, ThreeLandedBlowsWearOutAWeaponThatWearsOnHitsAndTheLastOneSoundsLikeBreaking) {
  Weapon bat = Bat(3, DEGENERATETYPE::DEGENERATEONHIT);
  bat.onHitSomething();
  EXPECT_EQ(bat.timesToUse, 2);
  EXPECT_EQ(bat.damageObject.hitSFX, "Punch");
  bat.onHitSomething();
  EXPECT_EQ(bat.timesToUse, 1);
  // The sound changes when the count reaches 1, one blow early, so that the last blow already
  // carries it.
  EXPECT_EQ(bat.damageObject.hitSFX, "Break") << "the next blow is the one that breaks it";
  bat.onHitSomething();
  EXPECT_EQ(bat.timesToUse, 0);
}

TEST(Weapon, BlowsDoNotWearAWeaponThatWearsOnUseButItsLastUseStillSoundsLikeBreaking) {
  Weapon knife = Bat(2, DEGENERATETYPE::DEGENERATEONUSE);
  knife.onHitSomething();
  EXPECT_EQ(knife.timesToUse, 2);
  EXPECT_EQ(knife.damageObject.hitSFX, "Punch");
  // The use takes the count from 2 to 1; the blow after it leaves the count alone, and the sound
  // has changed by then.
  knife.useWeapon();
  knife.onHitSomething();
  EXPECT_EQ(knife.timesToUse, 1);
  EXPECT_EQ(knife.damageObject.hitSFX, "Break");
}

TEST(Weapon, UsesCountDownToZeroAndStayThere) {
  for (int uses : {0, 1, 5, Weapon::kMaxUses + 7}) {
    Weapon w = Bat(uses, DEGENERATETYPE::DEGENERATEONUSE);
    w.useWeapon();
    // One use also cuts an oversized count to the limit: kMaxUses + 7 becomes kMaxUses, while 0
    // stays 0 instead of going to -1.
    EXPECT_EQ(w.timesToUse, std::clamp(uses - 1, 0, Weapon::kMaxUses)) << uses;
  }
  Weapon spent = Bat(0, DEGENERATETYPE::DEGENERATEONHIT);
  spent.useWeapon();
  spent.onHitSomething();
  EXPECT_EQ(spent.timesToUse, 0);
}

class WeaponWorldTest : public WorldTest {
 protected:
  WeaponWorldTest() {
    make_engine(game_assets());
    install_game_systems();
  }
};

TEST_F(WeaponWorldTest, ABrokenWeaponLeavesItsRemainsWhereTheHandCopyIsAndATemplateIsNoCopy) {
  Weapon w = Bat(0, DEGENERATETYPE::DEGENERATEONUSE);
  w.WeaponEndState = world().template_prototype("crate-broken");
  w.playerHandPrefab = world().template_prototype("hand-knife");
  w.BreakWeapon();
  EXPECT_EQ(world().find("CrateBroken"), nullptr) << "a weapon never equipped is nowhere";
  engine::SceneObject& hand = world().create_object("Hand");
  hand.set_position({2, 1.2f, 0.5f});
  // A hand object that stands in the world gives the remains a place to appear, which the template
  // could not.
  w.playerHandPrefab = hand;
  w.BreakWeapon();
  engine::SceneObject* remains = world().find("CrateBroken");
  ASSERT_NE(remains, nullptr);
  EXPECT_EQ(remains->position(), hand.position());
}

TEST_F(WeaponWorldTest, TimeToLiveRemovesItsObjectAfterItsLifeTimeOfGameTime) {
  engine::SceneObject& spark = world().create_object("Spark");
  spark.add_component<game::TimeToLive>().LifeTime = 0.5f;
  const engine::ObjectRef ref = spark.ref();
  world().time().set_time_scale(0.5);  // slow motion stretches it
  // At half speed 0.9 real seconds are 0.45 of game time, short of the 0.5 life; 0.2 more make
  // 0.55, past it.
  step_seconds(0.9);
  EXPECT_TRUE(ref);
  step_seconds(0.2);
  EXPECT_FALSE(ref);
}

TEST_F(WeaponWorldTest, EveryEffectAndDebrisTemplateRemovesItself) {
  for (const char* name :
       {"hit-red-1", "hit-white-1", "dust-land", "dust-jump", "crate-broken", "ProjectileKnife",
        "ProjectileStone", "ProjectileBullet", "ProjectileBullet 1"}) {
    engine::SceneObject* prototype = world().template_prototype(name);
    // Stops the test at a misspelt or removed template before the null pointer is used.
    ASSERT_NE(prototype, nullptr) << name;
    EXPECT_NE(prototype->get_component<game::TimeToLive>(), nullptr) << name;
  }
}

}  // namespace
