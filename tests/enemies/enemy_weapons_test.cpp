// Armed enemies: the knife thrower from its real template holds its knife from the start and
// throws it when the player comes near.

#include <gmock/gmock.h>

#include "enemy_world.h"
#include "engine/anim/animator.h"
#include "world/projectile.h"

namespace {

using enemies_test::EnemyWorld;
using game::DIRECTION;

// Every test stands on the default ground and takes its armed or unarmed enemy from a real
// template, so weapon, hand bone and animation clips come from the game's data and not from code.
// The tests run frames until that setup has happened, then follow the weapon by object references,
// which turn false when the object is destroyed.
class EnemyWeaponsTest : public EnemyWorld {
 protected:
  EnemyWeaponsTest() { Ground(); }

  game::EnemyAI& KnifeThrower(engine::Vec3 at) {
    engine::SceneObject* prototype = world().template_prototype("enemy_knife_thrower");
    EXPECT_NE(prototype, nullptr);
    engine::SceneObject* thrower = world().instantiate(*prototype, at, engine::Quat::identity());
    return *thrower->get_component<game::EnemyAI>();
  }
};

TEST_F(EnemyWeaponsTest, TheKnifeThrowerHoldsItsKnifeFromTheStart) {
  Player({-20, 0, 0});  // far out of sight
  game::EnemyAI& thrower = KnifeThrower({0, 0, 0});
  step(2);
  ASSERT_TRUE(thrower.currentWeapon.has_value());
  EXPECT_EQ(thrower.currentWeapon->weaponName, "Knife");
  ASSERT_TRUE(thrower.weaponBone);
  EXPECT_EQ(thrower.weaponBone->name(), "hand_r");
  ASSERT_TRUE(thrower.PlayerWeapon);
  EXPECT_TRUE(thrower.PlayerWeapon->compare_tag("Hand_Knife"));
  EXPECT_EQ(thrower.PlayerWeapon->parent(), thrower.weaponBone.get());
  // The weapon record and the enemy must point to the same knife object, the one parented to the
  // hand bone.
  EXPECT_EQ(thrower.currentWeapon->HandCopy(), thrower.PlayerWeapon.get());
  EXPECT_TRUE(thrower.Is_Equip);
  EXPECT_TRUE(thrower.Picked_Item) << "it throws before it punches";
  // The damage record names the thrower, and the projectile is later checked for the same
  // inflictor.
  EXPECT_EQ(thrower.currentWeapon->damageObject.inflictor.get(), &thrower.object());
}

TEST_F(EnemyWeaponsTest, TheKnifeThrowerThrowsAKnifeThatFliesAtThePlayer) {
  Player({0, 0, 0});
  // Starts 6.5 units away, outside the throwing distance of 5, so it has to approach before it can
  // throw.
  game::EnemyAI& thrower = KnifeThrower({6.5f, 0, 0});
  game::EnemyAI& bystander = Enemy({-6, 0, 0}, "Bystander");
  step(2);
  // Kept separately because the enemy's own fields change with the throw. This reference shows at
  // the end whether the hand's knife was destroyed.
  const engine::ObjectRef hand_knife = thrower.PlayerWeapon;
  ASSERT_TRUE(hand_knife);

  game::Projectile* knife = nullptr;
  // Waits at most 600 frames, 10 s at 60 frames a second, and stops at the first projectile, so
  // the checks below see it in the frame in which it was found.
  for (int frame = 0; frame < 600 && !knife; ++frame) {
    step();
    const auto flying = world().find_objects_of_type<game::Projectile>();
    if (!flying.empty()) knife = flying.front();
  }
  ASSERT_NE(knife, nullptr) << "the throw's clip sends the knife off";
  EXPECT_EQ(knife->object().name(), "ProjectileKnife");
  EXPECT_FALSE(thrower.Is_Equip);
  EXPECT_FALSE(thrower.enableAI);
  EXPECT_FALSE(bystander.enableAI) << "every enemy waits while a knife flies";
  // Right stands for flight toward lower x here: the thrower is on the positive side and the
  // player at the origin.
  EXPECT_EQ(knife->direction, DIRECTION::Right);
  EXPECT_EQ(knife->damage.inflictor.get(), &thrower.object());
  EXPECT_EQ(knife->damage.damage, 8);
  const float thrower_x = thrower.object().position().x;
  EXPECT_LT(thrower_x, 5.0f) << "thrown once the player is within 5 units";
  EXPECT_NEAR(knife->object().position().x, thrower_x, 1.0f) << "it leaves the hand";

  // A reference, so the next check can tell whether the projectile still exists after 15 more
  // frames before its position is read.
  const engine::ObjectRef shot = knife->object().ref();
  const float from = shot->position().x;
  step(15);
  ASSERT_TRUE(shot);
  // 15 frames of 1/60 s are 0.25 s, so the knife must have covered a quarter of its speed in
  // units.
  EXPECT_NEAR(shot->position().x, from - knife->speed * 0.25f, 0.3f) << "toward the player";
  EXPECT_NEAR(shot->position().y, 1.3f, 0.5f) << "at hand height";
  step_seconds(1.0);
  EXPECT_FALSE(hand_knife) << "the thrown knife is gone from the hand";
  EXPECT_FALSE(thrower.currentWeapon.has_value());
  EXPECT_FALSE(thrower.Picked_Item) << "now it fights with its fists";
}

TEST_F(EnemyWeaponsTest, AnEnemyThatTakesAWeaponPickupRemovesItWithoutBeingArmed) {
  Player({-20, 0, 0});
  engine::SceneObject* prototype = world().template_prototype("enemy_brawler");
  ASSERT_NE(prototype, nullptr);
  auto& brawler = *world()
                       .instantiate(*prototype, {0, 0, 0}, engine::Quat::identity())
                       ->get_component<game::EnemyAI>();
  engine::SceneObject* pickup = world().instantiate(*world().template_prototype("pickup-gun"),
                                                    {0.5f, 0, 0}, engine::Quat::identity());
  // Taken before the pickup is used, to show afterwards that the object was destroyed.
  const engine::ObjectRef item = pickup->ref();
  step(2);
  // The item is reported as in range directly, without relying on a collision. This has to come
  // first, since interactWithItem() takes no argument and works on the item in range.
  brawler.ItemInRange(pickup);
  brawler.interactWithItem();
  step(2);
  const auto* controller = brawler.object().get_component_in_children<engine::Animator>();
  EXPECT_TRUE(controller->is_in_state("PickUp")) << "the pickup's animation trigger";
  // The pickup still has to run its course after the animation has started, so the removal is
  // checked only after this wait.
  step_seconds(0.3);
  EXPECT_FALSE(item) << "taken";
  EXPECT_FALSE(brawler.currentWeapon.has_value()) << "a pickup arms only the player";
}

}  // namespace
