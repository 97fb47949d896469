// The level HUD's power buttons played on the level scene "1" with scripted touches and keys:
// the power kick's dash, thunder, the freeze and sword countdowns behind their cool-down
// overlays, the air strike, the rope held and let go, the butt kick and the one-button attack
// after a running strike.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "enemies/enemy_ai.h"
#include "engine/input/input_system.h"
#include "engine/platform/preferences.h"
#include "engine/render/camera.h"
#include "engine/render/line_renderer.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_text.h"
#include "level/ingame_gui.h"
#include "player/air_strike_aircraft.h"
#include "player/grappling_hook.h"
#include "player/player_combat.h"
#include "player/thunder_power_button.h"
#include "player/ui_button.h"
#include "player/ui_joystick.h"
#include "progress/game_data.h"
#include "progress/store_selection.h"
#include "support/scene_input.h"
#include "support/world_fixture.h"
#include "units/health_system.h"
#include "units/unit_animator.h"
#include "units/unit_state.h"

namespace {

using testing_support::WorldTest;

// Plays the HUD's power buttons in a running fight. SetUp stocks the powers, loads the level and
// taps through to the fight; a test then presses a button by touch or key, steps frames and reads
// timers, labels, stored counts and the fighter's state. Tests that need a lone target call
// OneEnemyLeft and then StandAwayFrom, in that order, so that no other enemy disturbs the
// distances they measure.
class LevelPowers : public WorldTest {
 protected:
  void SetUp() override {
    // A frame lasts a sixtieth of a second, so step(30) is half a second and step_seconds(1) is
    // sixty frames.
    make_engine(game_assets(), 1.0 / 60.0, 11);
    install_game_systems();
    engine::Preferences& prefs = engine::preferences(world());
    // Two of each let a test see one spent with one left over; tests of an empty stock use them up
    // or set the count to 0 themselves.
    prefs.set_int("Intant_Power_Kill", 2);
    prefs.set_int("Butt_Kicks", 2);
    BeforeTheLevelLoads(prefs);
    // Level 2: a street of the same weak enemies as level 1, without level 1's intro.
    game::game_data::Instance(world()).level_no = 2;
    ASSERT_TRUE(world().load_scene("1"));
    step();
    if (Shown("HUD/InfoPanel")) Touch("HUD/InfoPanel/Card/Inside/CloseButton");
    Touch("HUD/StartPanel");
    ASSERT_EQ(world().time().time_scale(), 1.0);
  }

  // Runs after the default stock is written and before the scene loads, so a derived fixture can
  // replace a default or add a setting that the level finds when it starts.
  virtual void BeforeTheLevelLoads(engine::Preferences&) {}

  // A missing path records a failure and yields a fresh placeholder object, so the reference is
  // valid and the message names the path that was not found.
  engine::SceneObject& Find(const std::string& path) {
    if (engine::SceneObject* found = testing_support::FindPath(world(), path)) return *found;
    ADD_FAILURE() << "no object " << path;
    return world().create_object("missing " + path);
  }
  // A path expected to be hidden must still exist, as Find reports a failure for one that does
  // not.
  bool Shown(const std::string& path) { return Find(path).active_in_hierarchy(); }
  std::string TextAt(const std::string& path) {
    return Find(path).get_component<engine::UiText>()->get_text();
  }
  static std::string Power(const std::string& name) { return "HUD/IngamePanel/Powers/" + name; }
  engine::SceneObject& Fighter() { return *world().find_with_tag("Player"); }
  game::PlayerCombat& Combat() { return *Fighter().get_component<game::PlayerCombat>(); }
  int Pref(const char* key) { return engine::preferences(world()).get_int(key); }

  // Takes one or more event objects already joined by commas and wraps them in the list the input
  // system reads. A rejected script fails the test, but the assertion returns only from this
  // helper.
  void Script(const std::string& events) {
    ASSERT_TRUE(
        world().system<engine::InputSystem>()->add_script_text(R"({"events": [)" + events + "]}"));
  }
  // The frame is absolute, so callers add the current frame count. Both ends of a touch carry
  // finger 1, which ties the release to its press.
  std::string Event(long long frame, const char* type, float x, float y) {
    return R"({"frame": )" + std::to_string(frame) + R"(, "type": ")" + type +
           R"(", "finger": 1, "x": )" + std::to_string(x) + R"(, "y": )" + std::to_string(y) + "}";
  }
  // A finger on the middle of the widget at `path`, lifted `hold` frames later.
  void Touch(const std::string& path, int hold = 2, int after = 2) {
    // Steps hold + after frames, four by default. With `after` at 0 the test gets control back as
    // the hold runs out: Touch(path, 40, 0) on the rope returns while it still holds, and a few
    // more steps let it go.
    testing_support::QueueTouch(world(), testing_support::WidgetCentre(Find(path)), 1, hold);
    step(hold + after);
  }
  void Key(const char* key) {
    testing_support::QueueKey(world(), key);
    step(3);
  }

  // Every enemy but the one nearest the fighter leaves; the waves stop sending more.
  game::EnemyAI& OneEnemyLeft() {
    // The waves are switched off before the enemies are destroyed, so the emptied street does not
    // bring in new ones during the step below.
    engine::SceneObject* waves = world().find_with_tag("wavesystem");
    if (waves) waves->set_active(false);
    std::vector<game::EnemyAI*> enemies = world().find_objects_of_type<game::EnemyAI>();
    EXPECT_FALSE(enemies.empty());
    // The one kept is the first in the list the search returns. No distance is measured here, so
    // tests that depend on one place the enemy with StandAwayFrom.
    game::EnemyAI* keep = enemies.front();
    for (game::EnemyAI* e : enemies)
      if (e != keep) world().destroy(e->object());
    step();
    return *keep;
  }
  // The fighter clear of the street's start and the wave area's centre, facing `enemy`.
  void StandAwayFrom(game::EnemyAI& enemy, float gap) {
    engine::Vec3 at = Fighter().position();
    at.x += 14;
    Fighter().set_position(at);
    // The object and its rigidbody are moved together, here and for the enemy below, so that
    // physics does not carry on from the old place.
    Combat().rb->set_position(at);
    step_seconds(1.5f);  // the camera catches up
    // Read again after the wait, so the gap is measured from where the fighter stands now and not
    // from where he was put.
    at = Fighter().position();
    engine::Vec3 e = at + engine::Vec3{gap, 0, 0};
    enemy.object().set_position(e);
    enemy.rb->set_position(e);
    step(30);  // the enemy turns to face the fighter
  }
};

TEST_F(LevelPowers, FreezeAndSwordCountDownBehindTheirOverlaysAndAKeyPressesThemToo) {
  Touch(Power("Freeze"));
  EXPECT_EQ(TextAt(Power("Freeze/Timer")), "7");
  auto* freeze_overlay = Find(Power("Freeze/Cooldown")).get_component<engine::UiImage>();
  EXPECT_TRUE(freeze_overlay->raycast_target) << "the overlay blocks the button while it cools";
  EXPECT_GT(freeze_overlay->fill_amount, 0.9f);

  Key("y");  // the sword power's key
  EXPECT_EQ(TextAt(Power("Sword/Timer")), "12");
  // Freeze is past its 7 seconds. The sword has run about 7.15 of its 12, leaving 4.85, and the
  // label reads 5 because a started second counts as a whole one.
  step_seconds(7.1f);
  EXPECT_EQ(TextAt(Power("Freeze/Timer")), "");
  EXPECT_FALSE(freeze_overlay->raycast_target) << "cooled down: the button takes touches again";
  EXPECT_EQ(TextAt(Power("Sword/Timer")), "5");

  // The sword is still cooling, so this press must not restart it: the label would jump back to
  // 12, and the 5.1 seconds below would no longer be enough to empty it.
  Key("y");
  EXPECT_EQ(TextAt(Power("Sword/Timer")), "5") << "a key cannot press through the overlay";
  step_seconds(5.1f);
  EXPECT_EQ(TextAt(Power("Sword/Timer")), "");
}

TEST_F(LevelPowers, FreezeHoldsEveryEnemyStillUntilItsCountdownEnds) {
  std::vector<game::EnemyAI*> enemies = world().find_objects_of_type<game::EnemyAI>();
  ASSERT_FALSE(enemies.empty());
  auto shirt = [](game::EnemyAI* e) {
    return e->object().get_component_in_children<engine::MeshRenderer>()->material.color;
  };
  // The colours are noted before the freeze, as they are what each enemy must return to.
  std::vector<engine::Color> own;
  for (game::EnemyAI* e : enemies)
    own.push_back(shirt(e));
  Touch(Power("Freeze"));
  // The places are noted after the touch, so a step taken before the freeze took hold is not
  // counted as movement.
  std::vector<engine::Vec3> at;
  for (game::EnemyAI* e : enemies)
    at.push_back(e->object().position());
  step_seconds(3);
  for (size_t i = 0; i < enemies.size(); ++i) {
    EXPECT_FALSE(enemies[i]->enableAI);
    EXPECT_NEAR(enemies[i]->object().position().x, at[i].x, 0.05f) << "frozen in place";
    EXPECT_EQ(enemies[i]->animator->animator->speed, 0.0f) << "and in its pose";
    EXPECT_GT(shirt(enemies[i]).b, shirt(enemies[i]).r) << "iced over";
    EXPECT_NE(shirt(enemies[i]), own[i]);
  }
  // With the 3 seconds above this makes 7.2, just past the countdown of 7.
  step_seconds(4.2f);
  EXPECT_EQ(TextAt(Power("Freeze/Timer")), "");
  for (size_t i = 0; i < enemies.size(); ++i) {
    EXPECT_EQ(enemies[i]->animator->animator->speed, 1.0f) << "thawed with the countdown";
    EXPECT_EQ(shirt(enemies[i]), own[i]) << "in its own colours again";
  }
}

TEST_F(LevelPowers, TheSwordPowerTurnsThePunchButtonIntoSwordSwingsForTwelveSeconds) {
  // The power does not swap the button. It rewrites the action this same component sends, so the
  // reference stays good for the whole test.
  auto& punch =
      *Find("HUD/IngamePanel/Controls/FightingControls/Punch").get_component<game::UIButton>();
  ASSERT_EQ(punch.actionDown, "Punch");
  Touch(Power("Sword"));
  EXPECT_EQ(punch.actionDown, "AllinOne_Sword");
  EXPECT_NE(engine::find_descendant(Fighter(), "Hand_Sword"), nullptr) << "the sword in his fist";
  // The combat and the animator each hold a direction, so both are set.
  Combat().currentDirection = game::DIRECTION::Right;  // slashes gleam on that side only
  Fighter().get_component_in_children<game::UnitAnimator>()->SetDirection(game::DIRECTION::Right);
  Touch("HUD/IngamePanel/Controls/FightingControls/Punch");
  EXPECT_EQ(Combat().CurrentState(), game::SwordAttacks);
  step(12);
  EXPECT_NE(engine::find_descendant(Fighter(), "sword-slash"), nullptr) << "the swing gleams";
  // Gives the first swing time to end; the second touch then shows that its clip freed the fighter
  // to attack again.
  step_seconds(1);
  Touch("HUD/IngamePanel/Controls/FightingControls/Punch");
  EXPECT_EQ(Combat().CurrentState(), game::SwordAttacks) << "the swing's clip let the next one go";
  // The waits and touches since the power began add up to about 12.6 seconds, just past its
  // twelve.
  step_seconds(11.2f);
  EXPECT_EQ(punch.actionDown, "Punch");
  EXPECT_EQ(TextAt(Power("Sword/Timer")), "");
  // The button has its old action back first; the sword in the hand is looked for one frame later.
  step();
  EXPECT_EQ(engine::find_descendant(Fighter(), "Hand_Sword"), nullptr) << "put away";
}

TEST_F(LevelPowers, ThePowerKickAtAnEnemyOffScreenSpendsNothing) {
  game::EnemyAI& enemy = OneEnemyLeft();
  StandAwayFrom(enemy, 5);
  // Forty units along the street is out of the picture. The assertion below confirms it, so the
  // unspent strikes can be put down to the enemy not being visible.
  engine::Vec3 far = Fighter().position() + engine::Vec3{40, 0, 0};
  enemy.object().set_position(far);
  enemy.rb->set_position(far);
  step(2);
  ASSERT_FALSE(enemy.TargetVisible());
  Touch(Power("PowerKick"));
  EXPECT_EQ(Pref("Intant_Power_Kill"), 2);
  EXPECT_FALSE(Combat().IS_Allow_Move);
}

TEST_F(LevelPowers, ThePowerKickWithoutStrikesOpensTheStoreOnItsPowerTab) {
  // Emptied after the level has loaded, so the button has to go by the count at the moment of the
  // press.
  engine::preferences(world()).set_int("Intant_Power_Kill", 0);
  game::EnemyAI& enemy = OneEnemyLeft();
  // The enemy stands near, unlike in the off-screen test, so it is the empty stock that stops the
  // dash.
  StandAwayFrom(enemy, 5);
  ASSERT_TRUE(Find(Power("PowerKick")).get_component<game::UIButton>()->enabled());
  const engine::Vec3 before = Fighter().position();
  Touch(Power("PowerKick"));
  EXPECT_TRUE(Shown("HUD/StorePanel"));
  EXPECT_EQ(Find("HUD/StorePanel").get_component<game::store_selection>()->previous_num,
            game::store_selection::kPowerTab);
  EXPECT_TRUE(Shown("HUD/StorePanel/Card/Inside/PowerOffers/Offer1"));
  EXPECT_FALSE(Shown("HUD/StorePanel/Card/Inside/MedicOffers/Offer1"));
  EXPECT_FALSE(Combat().IS_Allow_Move);
  EXPECT_NEAR(Fighter().position().x, before.x, 0.01f);
}

TEST_F(LevelPowers, ThePowerKickSpendsAStrikeDashesAtTheEnemyAndKicksIt) {
  game::EnemyAI& enemy = OneEnemyLeft();
  StandAwayFrom(enemy, 6);
  auto& stick = *world().find_with_tag("JoyStick")->get_component<game::UIJoystick>();
  const float start_x = Fighter().position().x;
  ASSERT_TRUE(enemy.TargetVisible());
  const engine::Vec3 marker = enemy.object()
                                  .get_component_in_children<game::UnitAnimator>()
                                  ->Pos_For_Running_Kick.get()
                                  ->position();
  EXPECT_NEAR(marker.x - enemy.object().position().x, -1.1f, 0.05f)
      << "the enemy's marker is a kick's reach in front of it, toward the fighter";
  ASSERT_TRUE(Combat().isGrounded);
  ASSERT_TRUE(Find(Power("PowerKick")).get_component<game::UIButton>()->enabled());
  // Returns after a single frame. The dash lasts only a few frames, and the default four would run
  // past the state checked below.
  Touch(Power("PowerKick"), 1, 0);
  EXPECT_EQ(Pref("Intant_Power_Kill"), 1);
  EXPECT_EQ(TextAt("HUD/IngamePanel/PowerButton/Badge/Count"), "1");
  // For the length of the move the stick is locked, the attack buttons are hidden and the fighter
  // cannot be hit. The end of the kick must undo all three, which the last lines of the test
  // check.
  EXPECT_TRUE(stick.Stop_JoyStick_During_Grab);
  EXPECT_FALSE(Shown("HUD/IngamePanel/Controls/FightingControls/Punch"));
  EXPECT_FALSE(Combat().Can_Get_Hit);
  // 6 units to a point 1.1 in front of the enemy, at 2 units a frame.
  bool dashed = false;
  // The dash covers 6 - 1.1 = 4.9 units, which at 2 a frame takes three frames, so a limit of five
  // leaves room and still ends the loop if the dash never does.
  for (int frame = 0; frame < 5 && Combat().IS_Allow_Move; ++frame) {
    const float x = Fighter().position().x;
    step();
    // No frame may move him further than one dash step; the small allowance is for float rounding.
    EXPECT_LE(Fighter().position().x - x, game::PlayerCombat::kDashStep + 1e-3f);
    dashed = true;
  }
  EXPECT_TRUE(dashed);
  EXPECT_FALSE(Combat().IS_Allow_Move);
  EXPECT_GT(Fighter().position().x - start_x, 2.5f) << "dashed across the gap";
  EXPECT_NEAR(enemy.object().position().x - Fighter().position().x, 1.1f, 0.25f)
      << "a kick's reach in front of the enemy";
  EXPECT_EQ(Combat().CurrentState(), game::ATTACK) << "the running kick";
  // Read after the dash but before the kick connects, so the drop a second later belongs to the
  // kick.
  const float hp = enemy.object().get_component<game::HealthSystem>()->CurrentHp;
  step_seconds(1);
  EXPECT_LT(enemy.object().get_component<game::HealthSystem>()->CurrentHp, hp) << "it landed";
  EXPECT_FALSE(stick.Stop_JoyStick_During_Grab) << "the kick's end hands the stick back";
  EXPECT_TRUE(Shown("HUD/IngamePanel/Controls/FightingControls/Punch"));
  EXPECT_TRUE(Combat().Can_Get_Hit);
}

TEST_F(LevelPowers, ThunderWaitsForALastEnemyStrikesAndRechargesToThrow) {
  auto* handler_button = Find(Power("Thunder")).get_component<engine::UiButton>();
  EXPECT_FALSE(handler_button->enabled()) << "several enemies are about";
  game::EnemyAI& enemy = OneEnemyLeft();
  Key("a");  // the fighter turns to +x, where the enemy will stand facing him
  StandAwayFrom(enemy, 3);
  step(10);
  // The bolt fells an enemy that faces the fighter, so the two must look in opposite directions
  // before the button is pressed.
  ASSERT_NE(enemy.currentDirection,
            Fighter().get_component_in_children<game::UnitAnimator>()->currentDirection);
  ASSERT_TRUE(handler_button->enabled());
  EXPECT_EQ(TextAt(Power("Thunder/Label")), "Throw");
  Touch(Power("Thunder"));
  EXPECT_FALSE(Shown("HUD/IngamePanel")) << "the HUD makes way for the thunder";
  // Long enough for the thunder's clip to end, which is what brings the HUD back and starts the
  // recharge.
  step_seconds(1.6f);
  EXPECT_TRUE(enemy.isDead) << "the bolt fells the enemy that faces the fighter";
  EXPECT_TRUE(Shown("HUD/IngamePanel")) << "the clip's end gives the HUD back";
  EXPECT_TRUE(Combat().Can_Get_Hit);
  auto& thunder = *Find(Power("Thunder")).get_component<game::ExtraPowerController>();
  EXPECT_TRUE(thunder.StartCouinting);
  EXPECT_FALSE(handler_button->interactable) << "recharging";
  std::vector<std::string> labels;
  // A label is stored only when it differs from the last one, so the many frames that show the
  // same second leave one entry. It is read after the step, so the frame that ends the recharge
  // still adds its "Throw". The limit of 600 frames ends the loop if the recharge does not.
  for (int frame = 0; frame < 60 * 10 && thunder.StartCouinting; ++frame) {
    step();
    const std::string label = TextAt(Power("Thunder/Label"));
    if (labels.empty() || labels.back() != label) labels.push_back(label);
  }
  const std::vector<std::string> counted = {"0", "1", "2", "3", "4",    "5",
                                            "6", "7", "8", "9", "Throw"};
  EXPECT_EQ(labels, counted) << "the whole seconds recharged, then ready again";
  EXPECT_FALSE(thunder.StartCouinting);
  EXPECT_TRUE(handler_button->interactable);
}

// Uses the hook to store the language before the scene loads, so the level starts in it.
class LevelPowersInSpanish : public LevelPowers {
 protected:
  void BeforeTheLevelLoads(engine::Preferences& prefs) override {
    prefs.set_int("language_selected", 6);
  }
};

TEST_F(LevelPowersInSpanish, ThePowersCaptionsAndTheThundersReadyWordAreTranslated) {
  EXPECT_EQ(TextAt(Power("PowerKick/Label")), "Embestida");
  EXPECT_EQ(TextAt(Power("Freeze/Label")), "Congelar");
  EXPECT_EQ(TextAt(Power("Rope/Label")), "Cuerda");
  // The thunder writes its caption itself while it recharges; ready, it is the Spanish word.
  EXPECT_EQ(TextAt(Power("Thunder/Label")), "Lanzar");
}

TEST_F(LevelPowers, TheRopeHoldsWhileTheButtonIsHeldAndLetsGoOnRelease) {
  auto& hook = *Fighter().get_component_in_children<game::GrapplingHook>();
  const engine::Rect2D r = Find(Power("Rope")).get_component<engine::UiRect>()->screen_rect();
  const float x = (r.min.x + r.max.x) / 2, y = (r.min.y + r.max.y) / 2;
  // The press falls on the next frame and the release sixty frames after it. The test looks after
  // 40 frames, while the finger is down, and again after 70, when it has been lifted.
  const long long at = static_cast<long long>(world().time().frame_count()) + 1;
  Script(Event(at, "touch_down", x, y) + ", " + Event(at + 60, "touch_up", x, y));
  step(40);
  EXPECT_TRUE(hook.rooped);
  EXPECT_TRUE(hook.IsGrappling()) << "the flying start's clip threw the rope";
  EXPECT_EQ(hook.lr->position_count(), 2) << "drawn";
  EXPECT_NE(hook.GetGrapplePoint(), engine::Vec3::zero()) << "it holds on to the street's wall";
  step(30);
  EXPECT_FALSE(hook.rooped);
  EXPECT_FALSE(hook.IsGrappling());
  EXPECT_EQ(hook.lr->position_count(), 0);
}

TEST_F(LevelPowers, TheRopeKeyHoldsWhileHeldAndLetsGoWhenReleased) {
  auto& hook = *Fighter().get_component_in_children<game::GrapplingHook>();
  const long long at = static_cast<long long>(world().time().frame_count()) + 1;
  // The same hold from the keyboard: down on the next frame, up fifty later, so 40 steps end
  // within the hold and 60 end past it.
  Script(R"({"frame": )" + std::to_string(at) + R"(, "type": "key_down", "key": "v"}, {"frame": )" +
         std::to_string(at + 50) + R"(, "type": "key_up", "key": "v"})");
  step(40);
  EXPECT_TRUE(hook.IsGrappling());
  step(20);
  EXPECT_FALSE(hook.IsGrappling()) << "the key's release let go";
  EXPECT_FALSE(hook.rooped);
}

TEST_F(LevelPowers, TheAirStrikeFliesOverAndIsGoneAfterEightSeconds) {
  Touch(Power("AirStrike"));
  ASSERT_EQ(world().find_objects_of_type<game::air_strike_movement>().size(), 1u);
  // The first aircraft is still in flight, so this press must not add a second.
  Touch(Power("AirStrike"));
  EXPECT_EQ(world().find_objects_of_type<game::air_strike_movement>().size(), 1u)
      << "one aircraft at a time";
  auto& plane = *world().find_objects_of_type<game::air_strike_movement>().front();
  EXPECT_NEAR(engine::Vec3::distance(plane.start_pos, Fighter().position()), 50, 0.5f)
      << "it comes from far along the street";
  // The plane started 50 units from the fighter. More than 100 from that start means it has passed
  // him and gone as far again.
  step_seconds(2.5f);
  EXPECT_TRUE(plane.can_move);
  EXPECT_GT(engine::Vec3::distance(plane.object().position(), plane.start_pos), 100)
      << "it roared past the fighter";
  // Brings the flight to about 8.6 seconds. The plane's object is gone after this, so the
  // reference to it must not be used below.
  step_seconds(6);
  EXPECT_TRUE(world().find_objects_of_type<game::air_strike_movement>().empty());
}

TEST_F(LevelPowers, AButtKickSpendsOneOnAStrongKickAndNoneLeftOpensTheStore) {
  Touch(Power("ButtKick"));
  EXPECT_EQ(Pref("Butt_Kicks"), 1);
  EXPECT_EQ(TextAt(Power("ButtKick/Badge/Count")), "1");
  EXPECT_EQ(Combat().CurrentState(), game::ATTACK);
  // Compared by address: the last attack must be the fighter's own ButtKick entry, not one that
  // merely looks like it.
  EXPECT_EQ(Combat().lastAttack, &Combat().ButtKick);
  // Pressed while the first kick is still running, so it can neither start nor cost anything; the
  // second's wait below frees the fighter for the next press.
  Touch(Power("ButtKick"));
  EXPECT_EQ(Pref("Butt_Kicks"), 1) << "a kick that cannot start now costs nothing";
  step_seconds(1);
  Key("o");
  EXPECT_EQ(Pref("Butt_Kicks"), 0);
  step_seconds(1);
  // Two were in stock: the first touch and the key spent them, so this press finds none.
  Touch(Power("ButtKick"));
  EXPECT_TRUE(Shown("HUD/StorePanel"));
  EXPECT_EQ(Find("HUD/StorePanel").get_component<game::store_selection>()->previous_num,
            game::store_selection::kButtKickTab);
}

TEST_F(LevelPowers, TheOneButtonAttackStillWorksAfterARunningStrike) {
  Combat().CanAttack = false;  // as a running strike leaves it
  Combat().RunningKick.inflictor = Fighter().ref();
  Key("5");  // runKick1: the running kick, whose clip opens the attack again at its end
  EXPECT_EQ(Combat().CurrentState(), game::ATTACK);
  step_seconds(1);
  EXPECT_TRUE(Combat().CanAttack);
  EXPECT_TRUE(Combat().CanAttackNext);
  // He must be idle before the next key, or a leftover state would pass for a new attack.
  ASSERT_EQ(Combat().CurrentState(), game::IDLE);
  Key("u");  // the one-button attack
  EXPECT_NE(Combat().CurrentState(), game::IDLE) << "it attacks again";
}

TEST_F(LevelPowers, TheMagicKickCutsToACloseCameraOnTheSideTheFighterFacesAndBack) {
  game::EnemyAI& enemy = OneEnemyLeft();
  Key("a");  // the fighter turns to +x, toward where the enemy will stand
  StandAwayFrom(enemy, 2);
  // The addresses must match: the fighter has to hold the scene's own objects, as the kick
  // switches this button and these cameras through those links.
  ASSERT_EQ(Combat().Button_HIT.get(), &Find("HUD/IngamePanel/Controls/FightingControls/Punch"))
      << "the fighter took the HUD's links when he started";
  ASSERT_EQ(Combat().SecondCamera.get(), &Find("SecondCamera"));
  auto* punch =
      Find("HUD/IngamePanel/Controls/FightingControls/Punch").get_component<engine::UiImage>();
  // The fighter faces +x here, and the camera that belongs to that side is the one named CamLeft.
  Key("m");
  ASSERT_EQ(Combat().CurrentState(), game::MAGICKICK);
  EXPECT_TRUE(Shown("SecondCamera/CamLeft")) << "the camera on the side he faces cuts in";
  EXPECT_FALSE(Shown("SecondCamera/CamRight"));
  EXPECT_FALSE(punch->raycast_target) << "the attack button waits for the kick";
  const auto* close = Find("SecondCamera/CamLeft").get_component<engine::Camera>();
  for (const engine::SceneObject* unit : {&Fighter(), &enemy.object()}) {
    // Viewport coordinates run from 0 to 1 across the picture and z is the distance from the
    // camera. The point lies 1.1 above the unit's position, so the middle of the body is tested
    // and not its feet.
    const engine::Vec3 chest =
        close->world_to_viewport_point(unit->position() + engine::Vec3{0, 1.1f, 0});
    EXPECT_GT(chest.x, 0.15f) << unit->name() << " in the picture";
    EXPECT_LT(chest.x, 0.85f) << unit->name();
    EXPECT_NEAR(chest.y, 0.5f, 0.1f) << unit->name();
    EXPECT_LT(chest.z, 6) << "from nearer than the level camera";
  }
  // The kick plays in slow motion: wait for it on scaled time.
  for (int frame = 0; frame < 60 * 10 && Combat().CurrentState() == game::MAGICKICK; ++frame)
    step();
  // The loop stops on the frame the state changes; one more frame passes before the cameras and
  // the button are checked.
  step();
  EXPECT_FALSE(Shown("SecondCamera/CamLeft")) << "the kick's end cuts back";
  EXPECT_TRUE(Shown("GameCamera/Main Camera"));
  EXPECT_TRUE(punch->raycast_target);
}

TEST_F(LevelPowers, TheRunningStrikesHoldTheAttackAndDefendButtonsUntilTheyEnd) {
  auto* punch =
      Find("HUD/IngamePanel/Controls/FightingControls/Punch").get_component<engine::UiImage>();
  auto* defend =
      Find("HUD/IngamePanel/Controls/FightingControls/Defend").get_component<engine::UiImage>();
  // Both strikes run in one level, so the first must have given everything back before the second
  // can start. The trace names the key in any failure.
  for (const char* key : {"4", "5"}) {  // the running punch, the running kick
    SCOPED_TRACE(key);
    Key(key);
    ASSERT_EQ(Combat().CurrentState(), game::ATTACK);
    // The buttons stay on the HUD but take no touches while the strike runs.
    EXPECT_FALSE(punch->raycast_target);
    EXPECT_FALSE(defend->raycast_target);
    step_seconds(1);
    EXPECT_TRUE(punch->raycast_target) << "the strike's end gives them back";
    EXPECT_TRUE(defend->raycast_target);
    EXPECT_FALSE(Shown("SecondCamera/CamLeft"));
    EXPECT_FALSE(Shown("SecondCamera/CamRight"));
  }
}

// Uses the powers one after another in a single level, so one that leaves a lock, a timer or a
// button in the wrong state would show up in those that follow. The order matters: the thunder's
// button stays off while several enemies are about, so it comes after the others have been
// removed, and the kick before it must leave the last one alive.
TEST_F(LevelPowers, EveryPowerButtonWorksInOneFightByTouch) {
  engine::Preferences& prefs = engine::preferences(world());
  Touch(Power("Freeze"));
  EXPECT_EQ(TextAt(Power("Freeze/Timer")), "7");
  Touch(Power("Sword"));
  EXPECT_EQ(TextAt(Power("Sword/Timer")), "12");
  EXPECT_EQ(Find("HUD/IngamePanel/Controls/FightingControls/Punch")
                .get_component<game::UIButton>()
                ->actionDown,
            "AllinOne_Sword");
  Touch(Power("AirStrike"));
  EXPECT_EQ(world().find_objects_of_type<game::air_strike_movement>().size(), 1u);
  Touch(Power("ButtKick"));
  EXPECT_EQ(prefs.get_int("Butt_Kicks"), 1);
  EXPECT_EQ(Combat().lastAttack, &Combat().ButtKick);
  step_seconds(1);

  auto& hook = *Fighter().get_component_in_children<game::GrapplingHook>();
  Touch(Power("Rope"), 40, 0);
  EXPECT_TRUE(hook.IsGrappling()) << "held, the rope holds";
  step(3);
  EXPECT_FALSE(hook.IsGrappling()) << "let go, it lets go";
  step_seconds(1);

  game::EnemyAI& enemy = OneEnemyLeft();
  Key("a");
  StandAwayFrom(enemy, 4.5f);
  Touch(Power("PowerKick"), 1, 0);
  EXPECT_EQ(prefs.get_int("Intant_Power_Kill"), 1);
  EXPECT_TRUE(Combat().IS_Allow_Move) << "the dash";
  // Covers the rest of the dash and the kick, so the fighter and the stick are free again before
  // he is moved for the thunder.
  step_seconds(1.5f);
  EXPECT_FALSE(enemy.isDead) << "a kick, not a kill";
  StandAwayFrom(enemy, 3);
  step_seconds(1);
  ASSERT_TRUE(Find(Power("Thunder")).get_component<engine::UiButton>()->enabled());
  Touch(Power("Thunder"));
  step_seconds(1.6f);
  EXPECT_TRUE(enemy.isDead) << "the thunder fells the last enemy";

  Touch("HUD/IngamePanel/PowerButton");
  // The power kick and the fire draw on one stock: 2 at the start, 1 after the kick, 0 now.
  EXPECT_EQ(prefs.get_int("Intant_Power_Kill"), 0) << "the last strike for the fire";
  EXPECT_NE(world().find("power_strike_fire"), nullptr);
  // A warning or anything worse in the log fails the test, even if every check above passed.
  for (const auto& line : log().lines())
    EXPECT_LT(line.level, engine::LogLevel::kWarning) << line.text;
}

}  // namespace
