// The fighter's weapon: picking it up from the street, using it with the attack and fire
// buttons, wearing it out by use or by blows, and the gun of a shooting level, through the
// sandbox street's real fighter, pistol pickup and input events.

#include <gmock/gmock.h>

#include "engine/anim/animator.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"
#include "player/input_manager.h"
#include "player/player_combat.h"
#include "player/ui_button.h"
#include "support/world_fixture.h"
#include "units/unit_state.h"
#include "world/projectile.h"
#include "world/weapon_pickup.h"

namespace {

using game::BUTTONSTATE;
using game::DEGENERATETYPE;
using game::DIRECTION;
using game::UNITSTATE;
using game::Weapon;
using testing_support::WorldTest;

// Records every blow it takes and how it sounded.
class HitRecorder : public engine::Component, public game::IDamagable {
 public:
  // Keeps one entry per blow in order of arrival, so the list gives both the number of blows and
  // the sound of each.
  void Hit(game::DamageObject& DO) override { sounds.push_back(DO.hitSFX); }
  std::vector<std::string> sounds;
};

// Runs the sandbox street's own fighter, turned to face Left, which is +x in the world, so targets
// placed at a positive dx stand in front of it. Attacks start through input events, while the
// tests call CheckForHit themselves to decide when a blow is tested. Weapon state is read back
// from PlayerCombat, whose currentWeapon is empty while the fighter is unarmed.
class PlayerWeaponsTest : public WorldTest {
 protected:
  PlayerWeaponsTest() {
    make_engine(game_assets());
    install_game_systems();
    EXPECT_TRUE(world().load_scene("sandbox"));
    step(10);  // settle on the ground
    combat().currentDirection = DIRECTION::Left;
  }

  engine::SceneObject& fighter() { return *world().find_with_tag("Player"); }
  game::PlayerCombat& combat() { return *fighter().get_component<game::PlayerCombat>(); }
  UNITSTATE state() { return fighter().get_component<game::UnitState>()->currentState; }
  void press(const std::string& action) {
    world().find_object_of_type<game::InputManager>()->OnTouchScreenInputEvent(action,
                                                                               BUTTONSTATE::PRESS);
  }
  double now() { return world().time().time(); }
  void run_until_time(double t) {
    // The small margin keeps rounding in the summed frame times from adding one more frame.
    while (now() < t - 1e-6)
      world().run_frame();
  }
  // Returns at once if the fighter is already idle. Otherwise it gives up after the frame limit
  // and returns false, so callers assert the result before pressing the next button.
  bool run_until_idle(int frames = 120) {
    for (int i = 0; i < frames && state() != UNITSTATE::IDLE; ++i)
      world().run_frame();
    return state() == UNITSTATE::IDLE;
  }
  void move_fighter(engine::Vec3 to) {
    fighter().set_position(to);
    fighter().get_component<engine::Rigidbody>()->set_velocity(engine::Vec3::zero());
  }
  // Looks the pickup up by name each time, so it gives null once the pickup has been taken.
  engine::SceneObject* pickup() { return world().find("GunPickup"); }
  engine::SceneObject* hand() { return combat().weaponBone.get(); }

  // A weapon with no animation of its own: its uses end on the scheduled Ready.
  Weapon Knife(int uses, DEGENERATETYPE wear, float duration = 0.5f) {
    Weapon w;
    w.weaponName = "Knife";
    w.timesToUse = uses;
    w.degenerateType = wear;
    w.playerHandPrefab = world().template_prototype("hand-knife");
    // The duration also sets the delay between the last use and the break, which the timing checks
    // below rely on.
    w.damageObject.duration = duration;
    // Size, distance and height place the blow about 0.8 in front of the fighter at height 1.3,
    // the height at which target() puts its boxes.
    w.damageObject.CollSize = 1.0f;
    w.damageObject.collDistance = 0.8f;
    w.damageObject.collHeight = 1.3f;
    w.damageObject.hitSFX = "Punch";
    // Replaces the hit sound on the blow that uses the weapon up.
    w.breakSound = "Break";
    return w;
  }
  // A box that takes blows `dx` along x from the fighter.
  HitRecorder& target(float dx) {
    engine::SceneObject& o = world().create_object("Target");
    o.set_layer(world().layers().layer_by_name("DestroyableObject"));
    o.set_position(fighter().position() + engine::Vec3{dx, 1.3f, 0});
    o.add_component<engine::BoxCollider>().set_size({0.4f, 0.6f, 0.4f});
    return o.add_component<HitRecorder>();
  }
};

TEST_F(PlayerWeaponsTest, WalkingOntoThePistolArmsTheFighterWithItsOwnGun) {
  ASSERT_NE(pickup(), nullptr);
  ASSERT_NE(hand(), nullptr) << "the right hand holds weapons";
  // Makes the record in the street differ from the fighter's own Gun. Without this the later
  // comparison of timesToUse could pass whichever of the two had been equipped.
  pickup()->get_component<game::WeaponPickup>()->weapon.timesToUse = 99;
  move_fighter(pickup()->position());
  step(2);
  EXPECT_EQ(state(), UNITSTATE::PICKUPITEM);
  EXPECT_EQ(combat().itemInRange.get(), pickup());
  step_seconds(0.35);
  ASSERT_TRUE(combat().currentWeapon.has_value());
  EXPECT_EQ(combat().currentWeapon->weaponName, "Gun");
  EXPECT_EQ(combat().currentWeapon->timesToUse, combat().Gun.timesToUse)
      << "the fighter's own gun, not the record lying in the street";
  EXPECT_EQ(combat().currentWeapon->damageObject.inflictor.get(), &fighter());
  EXPECT_EQ(pickup(), nullptr) << "the pickup is gone";
  engine::SceneObject* held = combat().currentWeapon->HandCopy();
  ASSERT_NE(held, nullptr);
  EXPECT_EQ(held->parent(), hand());
  EXPECT_EQ(fighter().child(0)->get_component<engine::Animator>()->controller,
            combat().GunAnimator);
  EXPECT_EQ(state(), UNITSTATE::IDLE);
}

TEST_F(PlayerWeaponsTest, LeavingThePistolWithinAFifthOfASecondCancelsThePickup) {
  // Saved before the move, so the fighter can return to a spot out of the pickup's reach.
  const engine::Vec3 start = fighter().position();
  move_fighter(pickup()->position());
  step(4);
  ASSERT_EQ(state(), UNITSTATE::PICKUPITEM);
  move_fighter(start);
  // Waits longer than the 0.35 s in which the previous test completes its pickup, so a pickup that
  // was not cancelled would show here.
  step_seconds(0.4);
  EXPECT_FALSE(combat().currentWeapon.has_value());
  EXPECT_FALSE(combat().itemInRange);
  EXPECT_NE(pickup(), nullptr) << "nothing took it";
  EXPECT_EQ(state(), UNITSTATE::IDLE);
}

TEST_F(PlayerWeaponsTest, AWeaponWornByUseBreaksDurationSecondsAfterItsThirdUse) {
  combat().equipWeapon(Knife(3, DEGENERATETYPE::DEGENERATEONUSE));
  // Holds a reference instead of a pointer, so it can be tested after the model is destroyed and
  // then reads as false.
  const engine::ObjectRef held = combat().currentWeapon->HandCopy();
  ASSERT_TRUE(held);
  for (int use = 1; use <= 3; ++use) {
    // Each use must end before the next press. The count falls at the press itself, giving 2, 1
    // and 0 for the three uses.
    ASSERT_TRUE(run_until_idle());
    press("Fire");
    EXPECT_EQ(state(), UNITSTATE::USEWEAPON);
    EXPECT_EQ(combat().lastAttackInput, "WeaponAttack");
    EXPECT_EQ(combat().currentWeapon->timesToUse, 3 - use);
  }
  const double third = now();
  // The checks at 0.45 s and 0.55 s bracket the 0.5 s duration: still armed just before the break
  // is due, unarmed just after it.
  run_until_time(third + 0.45);
  EXPECT_TRUE(combat().currentWeapon.has_value());
  EXPECT_TRUE(held);
  run_until_time(third + 0.55);
  EXPECT_FALSE(combat().currentWeapon.has_value());
  EXPECT_FALSE(held) << "the hand model goes with the weapon";
  EXPECT_EQ(combat().lastAttack, nullptr);
  EXPECT_EQ(state(), UNITSTATE::IDLE);
  press("Fire");
  EXPECT_EQ(state(), UNITSTATE::IDLE) << "without a weapon Fire does nothing";
}

TEST_F(PlayerWeaponsTest, AWeaponWornByBlowsBreaksOnItsLastUseEvenWhenThatMisses) {
  combat().equipWeapon(Knife(2, DEGENERATETYPE::DEGENERATEONHIT));
  press("Punch");
  // Called by hand with no target in the street, so the blow lands on nothing and the count stays
  // at 2.
  combat().CheckForHit();  // a miss: nothing wears
  ASSERT_TRUE(run_until_idle());
  ASSERT_TRUE(combat().currentWeapon.has_value());
  EXPECT_EQ(combat().currentWeapon->timesToUse, 2);

  // Jumps straight to the last use instead of landing a blow. The next punch misses as well, yet
  // the weapon must be gone 0.55 s later, just past its 0.5 s duration.
  combat().currentWeapon->timesToUse = 1;
  press("Punch");
  combat().CheckForHit();
  step_seconds(0.55);
  EXPECT_FALSE(combat().currentWeapon.has_value()) << "the last use breaks it anyway";
}

TEST_F(PlayerWeaponsTest, ThreeLandedBlowsWearItOutAndAWindowThatHitsTwoWearsItOnce) {
  // The boxes stand 0.2 on either side of the 0.8 reach, so one blow touches both.
  HitRecorder& near = target(0.6f);
  HitRecorder& far = target(1.0f);
  combat().equipWeapon(Knife(3, DEGENERATETYPE::DEGENERATEONHIT));
  std::vector<int> left;
  for (int blow = 0; blow < 3; ++blow) {
    ASSERT_TRUE(run_until_idle());
    press("Punch");
    ASSERT_EQ(state(), UNITSTATE::USEWEAPON);
    combat().CheckForHit();
    // Read right after the hit check, before the break delay can remove the weapon. With two
    // targets struck per blow, wear counted per target would give 1 after the first blow, not 2.
    left.push_back(combat().currentWeapon->timesToUse);
  }
  EXPECT_THAT(left, ::testing::ElementsAre(2, 1, 0));
  // The third blow brings the count to 0, so it carries the break sound instead of the punch.
  EXPECT_THAT(near.sounds, ::testing::ElementsAre("Punch", "Punch", "Break"));
  EXPECT_EQ(far.sounds.size(), 3u);
  step_seconds(0.55);
  EXPECT_FALSE(combat().currentWeapon.has_value());
}

TEST_F(PlayerWeaponsTest, APendingBreakLeavesAWeaponPickedUpMeanwhile) {
  combat().equipWeapon(Knife(1, DEGENERATETYPE::DEGENERATEONUSE));
  press("Fire");  // the last use: breaks in 0.5 s
  // The gun is equipped while the knife's break is still 0.5 s away. Running 0.6 s takes the test
  // past that moment, when the break must find a different weapon and leave it alone.
  combat().equipWeapon(combat().Gun);
  step_seconds(0.6);
  ASSERT_TRUE(combat().currentWeapon.has_value());
  EXPECT_EQ(combat().currentWeapon->weaponName, "Gun");
  int held_models = 0;
  for (engine::SceneObject* child : hand()->children())
    held_models += child->is_destroying() ? 0 : 1;
  EXPECT_EQ(held_models, 1) << "the knife left the hand when the gun replaced it";
}

TEST_F(PlayerWeaponsTest, TheOneButtonAttackUsesTheWeaponOrPicksUpTheItemInRange) {
  move_fighter(pickup()->position() + engine::Vec3{0, 0, -2});  // beside it, not on it
  step(2);
  // The fighter stands 2 away in depth, so the item is reported in range by hand. That makes the
  // button, not contact with the pickup, start the pickup.
  combat().ItemInRange(pickup());
  press("AllinOne");
  // The text has to match the logged line letter for letter.
  EXPECT_TRUE(log().contains("start interactiung"));
  EXPECT_EQ(state(), UNITSTATE::PICKUPITEM);
  step_seconds(0.35);
  ASSERT_TRUE(combat().currentWeapon.has_value());
  // The same button now means attack, because a weapon is held. The fighter has to be idle again
  // before the press can start a use.
  ASSERT_TRUE(run_until_idle());
  press("AllinOne");
  EXPECT_EQ(state(), UNITSTATE::USEWEAPON);
  EXPECT_EQ(combat().currentWeapon->timesToUse, combat().Gun.timesToUse - 1);
}

TEST_F(PlayerWeaponsTest, AShootingLevelArmsTheGunAndHeldFireShootsOncePerShot) {
  combat().Switch_COntrols(game::Level_Type::Shooting);
  ASSERT_TRUE(combat().currentWeapon.has_value());
  EXPECT_EQ(combat().currentWeapon->weaponName, "Gun");
  engine::SceneObject& button_object = world().create_object("FireButton");
  auto& fire = button_object.add_component<game::UIButton>();
  // The button sends the Fire action while held. No pointer-up event follows, so the one press
  // lasts through the whole loop.
  fire.actionDown = "Fire";
  step();
  fire.on_pointer_down(engine::PointerEventData{});  // held from now on
  ASSERT_EQ(state(), UNITSTATE::USEWEAPON) << "the press itself shoots";

  // Starts with the shot fired by the press itself. The state before the loop is already
  // USEWEAPON, so that shot is not added a second time.
  std::vector<double> shots = {combat().lastAttackTime};  // when each shot started
  UNITSTATE before = state();
  int bullets_seen = 0;
  for (int frame = 0; frame < 120; ++frame) {
    step();
    // Counts a shot only on the change into USEWEAPON, which relies on at least one frame in
    // another state between two shots.
    if (state() == UNITSTATE::USEWEAPON && before != UNITSTATE::USEWEAPON) {
      shots.push_back(combat().lastAttackTime);
    }
    before = state();
    for (game::Projectile* p : world().find_objects_of_type<game::Projectile>()) {
      EXPECT_EQ(p->direction, DIRECTION::Left);
      // Adds one for each projectile in each frame, so a bullet in flight is counted repeatedly.
      // The total shows that bullets existed, not how many were fired.
      ++bullets_seen;
    }
  }
  const float duration = combat().Gun.damageObject.duration;
  ASSERT_GE(shots.size(), 5u);
  // Shots may not come sooner than one duration after the last, nor later than that plus two and a
  // half frames at 60 per second, about 0.04 s. The slack covers the frames needed to return to
  // idle and fire again.
  for (size_t i = 1; i < shots.size(); ++i) {
    EXPECT_GE(shots[i] - shots[i - 1], duration - 1e-3) << i;
    EXPECT_LE(shots[i] - shots[i - 1], duration + 2.5 / 60) << i;
  }
  EXPECT_GT(bullets_seen, 0) << "every shot sends a bullet along the street";
  // Each recorded shot must have cost exactly one use, which also shows that the loop missed none.
  EXPECT_EQ(combat().currentWeapon->timesToUse,
            combat().Gun.timesToUse - static_cast<int>(shots.size()));
}

TEST_F(PlayerWeaponsTest, AFighterArmedAsSoonAsItIsMadeKeepsItsGun) {
  engine::SceneObject* made = world().instantiate(*world().template_prototype("fighter"),
                                                  {5, 0.05f, 0}, engine::Quat::identity());
  auto& armed = *made->get_component<game::PlayerCombat>();
  // Arms the fighter before any frame has run on it. The three frames after that must neither drop
  // the gun nor leave its model on anything but the hand_r bone.
  armed.Switch_COntrols(game::Level_Type::Shooting);  // before its first frame
  step(3);
  ASSERT_TRUE(armed.currentWeapon.has_value());
  ASSERT_NE(armed.currentWeapon->HandCopy(), nullptr);
  EXPECT_EQ(armed.currentWeapon->HandCopy()->parent(), armed.weaponBone.get());
  EXPECT_EQ(armed.weaponBone->name(), "hand_r");
}

TEST_F(PlayerWeaponsTest, OtherLevelTypesShowTheirWeaponsAndFightingShowsNothing) {
  engine::SceneObject& sword = world().create_object("Sword");
  engine::SceneObject& spare = world().create_object("SpareSword");
  engine::SceneObject& bat = world().create_object("Bat");
  // Everything starts hidden, so an object that is active later was shown by the level switch.
  for (engine::SceneObject* o : {&sword, &spare, &bat})
    o->set_active(false);
  combat().SwordInHand = sword;
  combat().SwordsInHands = {spare.ref()};
  combat().BaseBallBatInHand = bat;
  // Fighting comes first, while all three are still hidden, to show that it reveals none of them.
  // Sword then has to show both the single sword and the one in the list, but not the bat.
  combat().Switch_COntrols(game::Level_Type::Fighting);
  EXPECT_FALSE(sword.active_self() || spare.active_self() || bat.active_self());
  EXPECT_FALSE(combat().currentWeapon.has_value());
  combat().Switch_COntrols(game::Level_Type::Sword);
  EXPECT_TRUE(sword.active_self() && spare.active_self());
  EXPECT_FALSE(bat.active_self());
  combat().Switch_COntrols(game::Level_Type::BaseBallBat);
  EXPECT_TRUE(bat.active_self());
  // These level types only show models; they do not equip a Weapon the way Shooting does.
  EXPECT_FALSE(combat().currentWeapon.has_value());
}

}  // namespace
