// The level's touch controls played on the real level scene with scripted fingers: every move
// of the fighter from a button of its control set, the swaps between the sets (the bat, the
// sword power, a drawn gun with its bullets and reload), the floating stick, the pressed look,
// the HUD's portrait, help and restart, and a layout that keeps every button clear of the others
// and of the fight on phone and desktop screens.

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/physics/rigidbody.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_image.h"
#include "level/game_starter.h"
#include "level/touch_controls_layout.h"
#include "player/input_manager.h"
#include "player/joy_stick_handler.h"
#include "player/player_combat.h"
#include "player/switch_controls.h"
#include "player/ui_button.h"
#include "player/ui_joystick.h"
#include "scenarios/level_scene_fixture.h"
#include "support/case_names.h"
#include "units/unit_state.h"
#include "world/coin_pickup.h"
#include "world/health_pickup.h"
#include "world/weapon_pickup.h"

namespace {

using testing_support::LevelScene;

constexpr const char* kPanel = "HUD/IngamePanel/";
constexpr const char* kControls = "HUD/IngamePanel/Controls/";

class TouchControls : public LevelScene {
 protected:
  // Level 2: a street of weak enemies without level 1's intro.
  void Start(int level = 2) {
    Load(level);
    TapToStart();
    ListenToTheFight();
    step(30);  // the fighter stands
  }
  void ListenToTheFight() {
    auto& events = game::InputManager::events(world());
    action_listener_ =
        events.onInputEvent.subscribe([this](const std::string& action, game::BUTTONSTATE state) {
          seen_.emplace_back(action, state);
        });
    direction_listener_ = events.onDirectionInputEvent.subscribe(
        [this](engine::Vec2 dir, bool) { directions_.push_back(dir); });
  }
  // The buttons let go as the scene goes: nobody listens by then.
  void TearDown() override {
    if (action_listener_ == 0) return;
    auto& events = game::InputManager::events(world());
    events.onInputEvent.unsubscribe(action_listener_);
    events.onDirectionInputEvent.unsubscribe(direction_listener_);
  }
  bool Saw(const std::string& action, game::BUTTONSTATE state) const {
    for (const auto& [a, s] : seen_)
      if (a == action && s == state) return true;
    return false;
  }
  game::PlayerCombat& Combat() { return *Fighter().get_component<game::PlayerCombat>(); }
  game::UNITSTATE State() { return Fighter().get_component<game::UnitState>()->currentState; }
  game::game_starter& Starter() { return *world().find_object_of_type<game::game_starter>(); }
  engine::Vec2 Centre(const std::string& path) { return testing_support::WidgetCentre(Find(path)); }
  engine::Rect2D ScreenRect(const std::string& path) {
    return Find(path).get_component<engine::UiRect>()->screen_rect();
  }
  // The stick's zone, where the left thumb lands.
  engine::Vec2 ZonePoint(engine::Vec2 fraction) {
    const engine::Rect2D zone =
        Find(std::string(kControls) + "StickArea").get_component<engine::UiRect>()->screen_rect();
    return {zone.min.x + zone.width() * fraction.x, zone.min.y + zone.height() * fraction.y};
  }
  engine::Vec2 StickCentre() { return Centre(std::string(kControls) + "StickArea/JoyStick"); }
  float StickAlpha() {
    return Find(std::string(kControls) + "StickArea/JoyStick")
        .get_component<engine::UiImage>()
        ->color.a;
  }
  void ShowSet(const std::string& set) {
    if (set == "ShootingControls") Combat().equipWeapon(Combat().Gun);
    if (set == "SwordControls") Touch("HUD/IngamePanel/Powers/Sword");
    if (set == "BaseBallBatControls") Touch(std::string(kControls) + "FightingControls/Swap");
    step(20);
    ASSERT_TRUE(Shown(kControls + set)) << set;
  }

  std::vector<std::pair<std::string, game::BUTTONSTATE>> seen_;
  std::vector<engine::Vec2> directions_;
  engine::SubscriptionId action_listener_ = 0, direction_listener_ = 0;
};

// --- Every move from its button ------------------------------------------------------------

constexpr int kAnyState = -1;

struct MoveCase {
  const char* name;
  const char* set;
  const char* button;
  const char* action;
  int state;                 // the fighter's state while the button is held
  const char* release = "";  // the action its release sends
};

class EveryMove : public TouchControls, public ::testing::WithParamInterface<MoveCase> {};

TEST_P(EveryMove, ItsButtonSendsItsActionAndTheFighterDoesIt) {
  const MoveCase& c = GetParam();
  Start();
  ShowSet(c.set);
  seen_.clear();
  const std::string button = std::string(kControls) + c.set + "/" + c.button;
  ASSERT_TRUE(Shown(button));
  testing_support::QueueTouch(world(), Centre(button), 4, 10);
  step(5);
  EXPECT_TRUE(Saw(c.action, game::BUTTONSTATE::PRESS)) << c.action;
  if (c.state != kAnyState) {
    EXPECT_EQ(State(), c.state) << c.action;
  }
  step(8);
  if (*c.release) {
    EXPECT_TRUE(Saw(c.release, game::BUTTONSTATE::RELEASE)) << c.release;
  } else if (std::string(c.action) == "Fire") {
    EXPECT_GT(seen_.size(), 5u) << "fire repeats every frame while held";
  } else {
    EXPECT_EQ(seen_.size(), 1u) << "one press, no release";
  }
}

// The action table, each action from the set it belongs to. AUTO picks its own attack (a punch
// or an extra kick with nobody at running-strike range); the running strikes are one ATTACK.
INSTANTIATE_TEST_SUITE_P(
    ActionTable, EveryMove,
    ::testing::Values(
        MoveCase{"punch", "FightingControls", "Punch", "Punch", game::PUNCH},
        MoveCase{"kick", "FightingControls", "Kick", "Kick", game::KICK},
        MoveCase{"jump", "FightingControls", "Jump", "Jump", game::JUMPING},
        MoveCase{"block", "FightingControls", "Defend", "Defend", game::DEFEND, "Defend"},
        MoveCase{"run", "FightingControls", "Run", "Run", kAnyState},
        MoveCase{"one button attack", "FightingControls", "Auto", "AllinOne", kAnyState},
        MoveCase{"grab opener", "FightingControls", "Grab", "GrabCombo", game::GrabCombo},
        MoveCase{"grab chain", "FightingControls", "Hold", "GRABCOMBO", game::GRABCOMBO},
        MoveCase{"magic kick", "FightingControls", "MagicKick", "MAGICKICK", game::MAGICKICK},
        MoveCase{"extra kick", "FightingControls", "SideKick", "NewKick", game::NewKick},
        MoveCase{"extra kick 1", "FightingControls", "HighKick", "NewKick1", game::NewKick1},
        MoveCase{"extra kick 2", "FightingControls", "SpinKick", "NewKick2", game::NewKick2},
        MoveCase{"running punch", "FightingControls", "RunPunch", "runpunch", game::ATTACK},
        MoveCase{"running kick", "FightingControls", "RunKick", "runKick1", game::ATTACK},
        MoveCase{"fire", "ShootingControls", "Fire", "Fire", game::USEWEAPON},
        MoveCase{"punch with a gun", "ShootingControls", "Punch", "Punch", game::USEWEAPON},
        MoveCase{"kick with a gun", "ShootingControls", "Kick", "Kick", game::KICK},
        MoveCase{"sword swing", "SwordControls", "Slash", "AllinOne_Sword", game::SwordAttacks},
        MoveCase{"bat swing", "BaseBallBatControls", "Swing", "AllinOne_BaseBallBat",
                 game::BaseBallBatAttack},
        MoveCase{"jump with the bat", "BaseBallBatControls", "Jump", "Jump", game::JUMPING}),
    testing_support::NameCase());

TEST_F(TouchControls, TheOneButtonAttackPunchesOrThrowsAnExtraKick) {
  Start();
  const std::set<int> close_attacks = {game::PUNCH, game::NewKick, game::NewKick1, game::NewKick2};
  testing_support::QueueTouch(world(), Centre(std::string(kControls) + "FightingControls/Auto"));
  step(4);
  EXPECT_TRUE(close_attacks.count(State())) << State();
}

TEST_F(TouchControls, TheRopeAndTheDashSendTheirPowers) {
  Start();
  testing_support::QueueTouch(world(), Centre("HUD/IngamePanel/Powers/Rope"), 4, 6);
  step(10);
  EXPECT_TRUE(Saw("Fly", game::BUTTONSTATE::PRESS));
  EXPECT_TRUE(Saw("Fly", game::BUTTONSTATE::RELEASE));
  testing_support::QueueTouch(world(), Centre("HUD/IngamePanel/Powers/PowerKick"));
  step(4);
  EXPECT_TRUE(Saw("runkick", game::BUTTONSTATE::PRESS));
}

// --- The control sets take turns -----------------------------------------------------------

TEST_F(TouchControls, TheSwapTradesTheFistsForTheBatAndBack) {
  Start();
  EXPECT_TRUE(Shown(std::string(kControls) + "FightingControls"));
  Touch(std::string(kControls) + "FightingControls/Swap");
  EXPECT_FALSE(Shown(std::string(kControls) + "FightingControls"));
  EXPECT_TRUE(Shown(std::string(kControls) + "BaseBallBatControls"));
  EXPECT_NE(engine::find_descendant(Fighter(), "Hand_Bat"), nullptr) << "the bat in his fist";
  Touch(std::string(kControls) + "BaseBallBatControls/Swap");
  EXPECT_TRUE(Shown(std::string(kControls) + "FightingControls"));
  EXPECT_FALSE(Shown(std::string(kControls) + "BaseBallBatControls"));
  step();
  EXPECT_EQ(engine::find_descendant(Fighter(), "Hand_Bat"), nullptr) << "put away";
}

TEST_F(TouchControls, TheSwordPowerBringsTheSwordSetUntilItIsPutAway) {
  Start();
  // The enemies may knock him onto a pickup in twelve seconds; a gun would rightly keep its set.
  for (game::WeaponPickup* pickup : world().find_objects_of_type<game::WeaponPickup>())
    world().destroy(pickup->object());
  Touch(std::string(kControls) + "FightingControls/Swap");  // with the bat out
  Touch("HUD/IngamePanel/Powers/Sword");
  step();
  EXPECT_TRUE(Shown(std::string(kControls) + "SwordControls"));
  EXPECT_FALSE(Shown(std::string(kControls) + "BaseBallBatControls"));
  EXPECT_EQ(engine::find_descendant(Fighter(), "Hand_Bat"), nullptr) << "one weapon in the fist";
  step_seconds(12.5f);
  EXPECT_FALSE(Shown(std::string(kControls) + "SwordControls"));
  EXPECT_TRUE(Shown(std::string(kControls) + "BaseBallBatControls")) << "the bat set comes back";
  step();
  EXPECT_NE(engine::find_descendant(Fighter(), "Hand_Bat"), nullptr);
}

TEST_F(TouchControls, AGunWalkedOntoBringsItsShotsAndAnEmptyClipAReload) {
  Start();
  const std::string shooting = std::string(kControls) + "ShootingControls";
  // The stick steers to the gun lying in the street.
  const engine::Vec2 thumb = ZonePoint({0.35f, 0.5f});
  testing_support::QueueDrag(world(), thumb, thumb + engine::Vec2{1, 0}, 5, 1, 1, false);
  step(2);
  for (int frame = 0; frame < 600 && !Shown(shooting); ++frame) {
    engine::SceneObject* gun = world().find("GunPickup");
    if (!gun) break;
    const engine::Vec3 to = gun->position() - Fighter().position();
    const engine::Vec2 stick = engine::Vec2{-to.x, -to.z}.normalized() * 60;
    testing_support::QueueTouchMove(world(), StickCentre() + stick, 5);
    step();
  }
  testing_support::QueueTouchUp(world(), StickCentre(), 5);
  step(2);

  ASSERT_TRUE(Shown(shooting)) << "walking onto the gun draws it";
  EXPECT_FALSE(Shown(std::string(kControls) + "FightingControls"));
  const int clip = Combat().Gun.timesToUse;

  EXPECT_EQ(TextAt(shooting + "/Fire/Bullets/Count"), std::to_string(clip));
  EXPECT_FALSE(Shown(shooting + "/Reload"));

  // Fire held down shoots the clip empty, one shot per shot's length.
  testing_support::QueueTouch(world(), Centre(shooting + "/Fire"), 4, 60 * 12);
  for (int frame = 0; frame < 60 * 12 && !Shown(shooting + "/Reload"); ++frame)
    step();
  EXPECT_EQ(TextAt(shooting + "/Fire/Bullets/Count"), "0");
  ASSERT_TRUE(Shown(shooting + "/Reload")) << "an empty clip asks for a reload";
  testing_support::QueueTouchUp(world(), Centre(shooting + "/Fire"), 4);
  step(60 * 2);
  auto* zone = Find(std::string(kControls) + "StickArea").get_component<engine::UiImage>();
  EXPECT_TRUE(zone->raycast_target) << "the stick still steers with an empty gun";

  // Reloading holds the fighter still a moment and fills the clip again.
  Touch(shooting + "/Reload");
  EXPECT_FALSE(zone->raycast_target) << "the stick rests while he reloads";
  step_seconds(game::IngameGui::kReloadSeconds + 0.2f);
  EXPECT_EQ(TextAt(shooting + "/Fire/Bullets/Count"), std::to_string(clip));
  EXPECT_FALSE(Shown(shooting + "/Reload"));
  EXPECT_TRUE(zone->raycast_target);
  ASSERT_NE(Combat().GetCurrentWeapon(), nullptr) << "a gun in the hand again";
}

// --- The floating stick --------------------------------------------------------------------

TEST_F(TouchControls, TheStickComesToTheThumbSteersFromThereAndFadesWhenLetGo) {
  Start();
  const engine::Vec2 rest = StickCentre();
  EXPECT_NEAR(StickAlpha(), game::Joy_Stick_Handler::kIdleAlpha, 1e-4);
  const engine::Vec2 thumb = ZonePoint({0.7f, 0.6f});
  ASSERT_GT((thumb - rest).length(), 100) << "lands away from the stick";
  const float x_before = Fighter().position().x;
  testing_support::QueueDrag(world(), thumb, thumb + engine::Vec2{90, 0}, 2, 4, 60, true);
  step(3);
  EXPECT_NEAR(StickCentre().x, thumb.x, 2) << "the stick came to the thumb";
  EXPECT_NEAR(StickCentre().y, thumb.y, 2);
  EXPECT_FLOAT_EQ(StickAlpha(), 1.0f) << "opaque while held";
  step(30);
  ASSERT_FALSE(directions_.empty());
  EXPECT_NEAR(directions_.back().x, 1, 1e-4) << "pushed right";
  EXPECT_LT(Fighter().position().x, x_before - 0.5f) << "he walks right (toward -x)";

  directions_.clear();
  step(40);  // let go
  EXPECT_NEAR(StickAlpha(), game::Joy_Stick_Handler::kIdleAlpha, 1e-4) << "faded";
  ASSERT_FALSE(directions_.empty()) << "the knob going home says: no direction";
  EXPECT_EQ(directions_.back(), engine::Vec2(0, 0));
  EXPECT_NE(State(), game::WALK) << "he stops";
  EXPECT_NEAR(Fighter().get_component<engine::Rigidbody>()->velocity().x, 0, 0.05f);
  EXPECT_NEAR(StickCentre().x, thumb.x, 2) << "the stick waits where it was let go";
}

TEST_F(TouchControls, AThumbOnTheStickAndAFingerOnPunchPlayTogether) {
  Start();
  const engine::Vec2 rest = StickCentre();
  const engine::Vec2 thumb = ZonePoint({0.5f, 0.5f});
  testing_support::QueueDrag(world(), thumb, thumb + engine::Vec2{90, 0}, 2, 4, 1, false);
  step(8);
  const std::string punch = std::string(kControls) + "FightingControls/Punch";
  seen_.clear();
  testing_support::QueueTouch(world(), Centre(punch), 3);
  step(4);
  EXPECT_TRUE(Saw("Punch", game::BUTTONSTATE::PRESS));
  EXPECT_NEAR(directions_.back().x, 1, 1e-4) << "the thumb still steers";
  EXPECT_NEAR(StickCentre().x, thumb.x, 2) << "a finger on a button never moves the stick";
  EXPECT_GT((StickCentre() - rest).length(), 1);

  step(30);
  testing_support::QueueTouch(world(), Centre(std::string(kControls) + "FightingControls/Run"));
  step(4);
  EXPECT_EQ(State(), game::RUN) << "steering, RUN runs";
  const float x = Fighter().position().x;
  step(30);
  EXPECT_LT(Fighter().position().x - x, -1.0f) << "running right (toward -x)";
}

TEST_F(TouchControls, AHeldButtonLooksPressedUntilLetGo) {
  Start();
  const std::string punch = std::string(kControls) + "FightingControls/Punch";
  auto* look = Find(punch).get_component<engine::UiButton>();
  ASSERT_NE(look, nullptr);
  EXPECT_LT(look->looks.pressed.scale, 1.0f);
  testing_support::QueueTouch(world(), Centre(punch), 3, 30);
  step(20);
  EXPECT_EQ(look->state(false), engine::UiButtonState::kPressed) << "held, it shows pressed";
  step(30);
  EXPECT_EQ(look->state(false), engine::UiButtonState::kNormal);
}

// --- A fight by touch alone ---------------------------------------------------------------

// A thumb on the stick walks the fighter to the nearest enemy; once in reach it lets go and a
// finger taps the fight's buttons in turn; the medic kit when hit points run low. No key, no
// pad, no call into the game: only fingers on the screen, from the tap to start to the win.
struct LevelCase {
  const char* name;
  int level;
};

class TouchAlone : public TouchControls, public ::testing::WithParamInterface<LevelCase> {};

TEST_P(TouchAlone, TheLevelIsFoughtAndWon) {
  Start(GetParam().level);
  const std::string fight = std::string(kControls) + "FightingControls/";
  const std::vector<std::string> strikes = {"Punch", "Punch", "Kick",     "Punch",    "SideKick",
                                            "Auto",  "Punch", "HighKick", "SpinKick", "Kick"};
  const engine::Vec2 thumb = ZonePoint({0.45f, 0.45f});
  auto* health = Fighter().get_component<game::HealthSystem>();
  bool steering = false;
  int next_tap = 0, taps = 0, kills_seen = 0;
  engine::Vec3 last_place = Fighter().position();
  for (int frame = 0; frame < 60 * 300; ++frame) {
    if (Shown("HUD/SuccessPanel") || Shown("HUD/FailPanel")) break;
    // Out of medic kits, the kit's button opens the store (the game waits there): back to the
    // fight, as a player not buying would.
    if (Shown("HUD/StorePanel")) {
      testing_support::QueueTouch(world(), Centre("HUD/StorePanel/Card/Inside/BackButton"), 3, 2);
      step(10);
      continue;
    }
    kills_seen = game::GameManager::Statics(world()).total_enemies_killed;
    engine::Vec3 to{-3, 0, -Fighter().position().z};  // nobody about: on along the street
    float nearest = 1e9f;
    for (game::EnemyAI* enemy : Alive()) {
      const engine::Vec3 d = enemy->object().position() - Fighter().position();
      if (d.length() < nearest) nearest = d.length(), to = d;
    }
    const bool in_reach = std::abs(to.x) < 1.1f && std::abs(to.z) < 0.4f;
    if (!in_reach) {
      // Blows land along the street: head for a spot beside the enemy on its depth line, not
      // for the enemy itself (straight at it, its body blocks the way to that line).
      const float side = Alive().empty() ? 0.0f : to.x > 0 ? -0.8f : 0.8f;
      const engine::Vec3 way = to + engine::Vec3{side, 0, 0};
      const engine::Vec2 push = engine::Vec2{-way.x, -way.z}.normalized() * 50;
      if (!steering) {
        testing_support::QueueDrag(world(), thumb, thumb + push, 5, 1, 1, false);
      } else {
        testing_support::QueueTouchMove(world(), StickCentre() + push, 5);
      }
      steering = true;
      // Stuck against something on the way: over it.
      if (frame % 60 == 0) {
        if ((Fighter().position() - last_place).length() < 0.2f)
          testing_support::QueueTouch(world(), Centre(fight + "Jump"), 3, 2);
        last_place = Fighter().position();
      }
    } else if (steering) {
      testing_support::QueueTouchUp(world(), StickCentre(), 5);
      steering = false;
    } else if (frame >= next_tap) {
      const bool low = health->CurrentHp * 3 < health->MaxHp;
      const std::string button =
          low ? "HUD/IngamePanel/MedicButton" : fight + strikes[taps++ % strikes.size()];
      if (Shown(button)) testing_support::QueueTouch(world(), Centre(button), 3, 2);
      next_tap = frame + 16;
    }
    step();
  }
  EXPECT_TRUE(Shown("HUD/SuccessPanel"))
      << (Shown("HUD/FailPanel") ? "lost" : "still fighting") << " with " << kills_seen
      << " enemies down, " << Alive().size() << " about, the fighter at x "
      << Fighter().position().x << " z " << Fighter().position().z;
  EXPECT_GT(taps, 10);
}

// The docks of level 2, the gated alley of level 3, level 4's draw and the boss of level 5.
INSTANTIATE_TEST_SUITE_P(Levels, TouchAlone,
                         ::testing::Values(LevelCase{"level 2", 2}, LevelCase{"level 3", 3},
                                           LevelCase{"level 4", 4}, LevelCase{"level 5", 5}),
                         testing_support::NameCase());

// --- The HUD's pieces ----------------------------------------------------------------------

TEST_F(TouchControls, ThePortraitAndNameAreTheChosenFighters) {
  Prepare(11);
  game::game_data::Instance(world()).set_ist_character_no(2);
  game::game_data::Instance(world()).level_no = 2;
  ASSERT_TRUE(world().load_scene("1"));
  step();
  auto* portrait = Find("HUD/IngamePanel/Portrait").get_component<engine::UiImage>();
  EXPECT_EQ(portrait->texture, "ui/portraits/fighter_2.png");
  EXPECT_EQ(TextAt("HUD/IngamePanel/HealthBar/Name"), "JADE");
}

TEST_F(TouchControls, HelpFromThePauseClosesBackOntoItAndTheGameStaysPaused) {
  Start();
  Touch("HUD/IngamePanel/PauseButton");
  ASSERT_TRUE(Shown("HUD/PausePanel"));
  Touch("HUD/PausePanel/Card/HelpButton");
  EXPECT_TRUE(Shown("HUD/HelpPanel"));
  EXPECT_EQ(world().time().time_scale(), 0.0);
  Touch("HUD/HelpPanel/Card/BackButton");
  EXPECT_FALSE(Shown("HUD/HelpPanel"));
  EXPECT_TRUE(Shown("HUD/PausePanel"));
  EXPECT_EQ(world().time().time_scale(), 0.0) << "still paused under the pause panel";
  Touch("HUD/PausePanel/Card/Inside/ResumeButton");
  EXPECT_EQ(world().time().time_scale(), 1.0);
}

TEST_F(TouchControls, RestartOnThePausePanelPlaysTheLevelAgain) {
  Start();
  step_seconds(2);
  Touch("HUD/IngamePanel/PauseButton");
  Touch("HUD/PausePanel/Card/Inside/RestartButton");
  // The screen fades to black first, then the loading panel reloads the level.
  bool loading_seen = false;
  for (int frame = 0; frame < 120 && !loading_seen; ++frame, step())
    loading_seen = Shown("HUD/LoadingPanel");
  EXPECT_TRUE(loading_seen);
  for (int frame = 0; frame < 600 && !Shown("HUD/StartPanel"); ++frame)
    step();
  EXPECT_TRUE(Shown("HUD/StartPanel")) << "the level starts over behind its tap to start";
  EXPECT_FALSE(Shown("HUD/PausePanel"));
  EXPECT_LT(Gui().time_remain, 0.5f);
}

TEST_F(TouchControls, ThePauseTogglesMuteTheMusicAndTheSound) {
  Start();
  Touch("HUD/IngamePanel/PauseButton");
  Touch("HUD/PausePanel/Card/Inside/MusicVolume/Toggle");
  Touch("HUD/PausePanel/Card/Inside/SoundVolume/Toggle");
  EXPECT_EQ(engine::preferences(world()).get_string("Music"), "yes");
  EXPECT_EQ(engine::preferences(world()).get_string("Sound"), "yes");
}

TEST_F(TouchControls, TheButtKickButtonCountsTheStoredButtKicks) {
  Prepare(11);
  engine::preferences(world()).set_int("Butt_Kicks", 3);
  game::game_data::Instance(world()).level_no = 2;
  ASSERT_TRUE(world().load_scene("1"));
  step();
  TapToStart();
  step(2);
  EXPECT_EQ(TextAt("HUD/IngamePanel/Powers/ButtKick/Badge/Count"), "3");
}

// --- Clear of each other and of the fight --------------------------------------------------

struct ScreenCase {
  const char* name;
  int width, height;
  // A 4:3 tablet's top edge is still too narrow for the level bar beside the health bar and
  // for the boss's bar between the power buttons and the fight buttons.
  bool bars_fit = true;
};

class ClearLayout : public TouchControls, public ::testing::WithParamInterface<ScreenCase> {
 protected:
  // Every touchable button of the HUD on screen now, and the stick's zone, by name.
  std::vector<std::pair<std::string, engine::Rect2D>> Buttons() {
    std::vector<std::pair<std::string, engine::Rect2D>> out;
    engine::SceneObject& panel = Find("HUD/IngamePanel");
    for (engine::UiRect* r : panel.get_components_in_children<engine::UiRect>()) {
      const engine::SceneObject& o = r->object();
      const bool touched = o.get_component<engine::UiButton>() ||
                           o.get_component<game::UIButton>() ||
                           o.get_component<game::Joy_Stick_Handler>();
      if (touched && o.active_in_hierarchy()) out.emplace_back(o.name(), r->screen_rect());
    }
    return out;
  }
};

TEST_P(ClearLayout, EverySetsButtonsStayApartOnScreenAndOffThePickupsAndTheFighter) {
  const ScreenCase& c = GetParam();
  for (int level = 1; level <= 5; ++level) {
    SCOPED_TRACE("level " + std::to_string(level));
    Prepare(11);
    engine::Screen::of(world()).set_size(c.width, c.height);
    game::game_data::Instance(world()).level_no = level;
    ASSERT_TRUE(world().load_scene("1"));
    step();
    TapToStart();
    step(30);
    const engine::Camera* camera = engine::Camera::main(world());
    ASSERT_NE(camera, nullptr);
    std::vector<std::pair<std::string, engine::Vec2>> keep_clear;
    const auto on_screen = [&](const std::string& what, engine::Vec3 at) {
      const engine::Vec3 p = camera->world_to_screen_point(at);
      if (p.z > 0 && p.x >= 0 && p.y >= 0 && p.x <= c.width && p.y <= c.height)
        keep_clear.emplace_back(what, engine::Vec2{p.x, p.y});
    };
    for (const auto* p : world().find_objects_of_type<game::WeaponPickup>())
      on_screen("weapon " + p->object().name(), p->object().position());
    for (const auto* p : world().find_objects_of_type<game::HealthPickup>())
      on_screen("health " + p->object().name(), p->object().position());
    for (const auto* p : world().find_objects_of_type<game::CoinPickup>())
      on_screen("coin " + p->object().name(), p->object().position());
    for (float up : {0.2f, 0.9f, 1.6f})
      on_screen("fighter", Fighter().position() + engine::Vec3{0, up, 0});
    // The stick at rest is a faint ring in its corner that hides nothing beneath it.
    EXPECT_NEAR(StickAlpha(), game::Joy_Stick_Handler::kIdleAlpha, 1e-4);
    // The bars and the clock, the enemy's and the boss's shown as a fight shows them, lie
    // apart from each other and from every button.
    for (const char* bar : {"EnemyBar", "BossBar"})
      Find(std::string(kPanel) + bar).set_active(true);
    step();
    std::vector<std::pair<std::string, engine::Rect2D>> bars;
    for (const char* bar : {"HealthBar", "Coins", "LevelBar", "Timer", "EnemyBar", "BossBar"})
      bars.emplace_back(bar, ScreenRect(std::string(kPanel) + bar));
    for (const char* set :
         {"FightingControls", "ShootingControls", "SwordControls", "BaseBallBatControls"}) {
      SCOPED_TRACE(set);
      Starter().ShowControls(&Find(std::string(kControls) + set));
      step();
      const auto buttons = Buttons();
      const engine::Rect2D screen{{8, 8}, {c.width - 8.0f, c.height - 8.0f}};
      const auto overlap = [](const engine::Rect2D& a, const engine::Rect2D& b) {
        return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
      };
      for (size_t i = 0; i < (c.bars_fit ? bars.size() : 0); ++i) {
        for (size_t j = i + 1; j < bars.size(); ++j) {
          EXPECT_FALSE(overlap(bars[i].second, bars[j].second))
              << bars[i].first << " over " << bars[j].first;
        }
        for (const auto& [name, rect] : buttons)
          if (name != "StickArea") {
            EXPECT_FALSE(overlap(bars[i].second, rect)) << bars[i].first << " over " << name;
          }
      }
      for (size_t i = 0; i < buttons.size(); ++i) {
        // The stick's zone reaches the screen's edges, where thumbs rest.
        if (buttons[i].first != "StickArea") {
          EXPECT_TRUE(screen.contains(buttons[i].second)) << buttons[i].first << " on screen";
        }
        for (size_t j = i + 1; j < buttons.size(); ++j) {
          EXPECT_FALSE(overlap(buttons[i].second, buttons[j].second))
              << buttons[i].first << " over " << buttons[j].first;
        }
        if (buttons[i].first == "StickArea") continue;  // see-through: it only takes touches
        for (const auto& [what, at] : keep_clear)
          EXPECT_FALSE(buttons[i].second.contains(at)) << buttons[i].first << " covers " << what;
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Screens, ClearLayout,
                         ::testing::Values(ScreenCase{"desktop 16 to 9", 1280, 720},
                                           ScreenCase{"phone 20 to 9", 2400, 1080},
                                           ScreenCase{"tablet 4 to 3", 1024, 768, false},
                                           ScreenCase{"phone 18 to 9", 2160, 1080},
                                           ScreenCase{"upright phone 9 to 16", 720, 1280}),
                         testing_support::NameCase());

TEST_F(TouchControls, TheLayoutEditorMovesEveryButtonOfEverySet) {
  Start();
  auto& layout = *Find("HUD/IngamePanel/Controls").get_component<game::TouchControlsLayout>();
  std::set<std::string> movable;
  for (const engine::ObjectRef& control : layout.controls)
    movable.insert(control->name());
  for (const char* set :
       {"FightingControls", "ShootingControls", "SwordControls", "BaseBallBatControls"}) {
    for (engine::SceneObject* button : Find(std::string(kControls) + set).children()) {
      if (button->get_component<engine::UiButton>()) {
        EXPECT_TRUE(movable.count(button->name())) << set << "/" << button->name();
      }
      // Its authored place passes the editor's checks, shown or not.
      if (movable.count(button->name())) {
        EXPECT_TRUE(layout.MoveControl(button->name(),
                                       button->get_component<engine::UiRect>()->anchored_position))
            << set << "/" << button->name();
      }
    }
  }
}

}  // namespace
