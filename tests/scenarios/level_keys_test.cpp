// The level scene played from a keyboard or a gamepad, without a pointer: a fight key or Enter
// starts it, Escape and the gamepad's Start pause and resume it, the guard button (B) does not
// pause, the on-screen controls step aside while keys play and come back on a touch, and the
// level pauses when the window loses the focus.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/input_system.h"
#include "engine/ui/ui_graphic.h"
#include "engine/ui/ui_text.h"
#include "level/control_prompt.h"
#include "level/touch_controls_visibility.h"
#include "player/air_strike_aircraft.h"
#include "player/input_manager.h"
#include "scenarios/level_scene_fixture.h"
#include "support/scene_input.h"

namespace {

using testing_support::LevelScene;

// Drives the level scene through scripted keyboard, gamepad and window events instead of a
// pointer. A test loads a level, starts it, sends input through these helpers and reads the
// outcome from the HUD, the clock and the preferences. Input is only queued for coming frames, so
// nothing changes until frames are stepped: Key, Pad and ConnectPad step for themselves, while
// Send leaves that to its caller.
class LevelKeys : public LevelScene {
 protected:
  // The event falls `after` frames past the current frame count, so several events queued before
  // one step can land on different frames. It is taken by value, which lets a caller change its
  // own copy and send it again.
  void Send(engine::InputEvent e, long long after = 1) {
    engine::ScriptedEvent s;
    s.frame = static_cast<long long>(world().time().frame_count()) + after;
    s.event = std::move(e);
    world().system<engine::InputSystem>()->add_event(std::move(s));
  }
  void Key(const std::string& key) {
    testing_support::QueueKey(world(), key, 2);
    step(4);
  }
  void Pad(const std::string& button) {
    testing_support::QueuePadButton(world(), button, 2);
    step(4);
  }
  void ConnectPad() {
    testing_support::QueuePadConnected(world());
    step(2);
  }
  bool Paused() { return Shown("HUD/PausePanel"); }
  // Needs both a running clock and the fight's panel, since a pause stops the clock.
  bool Fighting() { return world().time().time_scale() > 0 && Shown("HUD/IngamePanel"); }
  // Counts graphics that are enabled rather than objects that are active, so controls that keep
  // their objects but stop drawing count as hidden.
  int DrawnControls() {
    int drawn = 0;
    for (auto* g : Find("HUD/IngamePanel/Controls").get_components_in_children<engine::UiGraphic>())
      drawn += g->enabled() ? 1 : 0;
    return drawn;
  }
};

TEST_F(LevelKeys, AFightKeyClosesTheInformationCardThenStartsTheLevel) {
  Load(1);
  ASSERT_TRUE(Shown("HUD/InfoPanel"));
  Key("j");
  EXPECT_FALSE(Shown("HUD/InfoPanel"));
  EXPECT_FALSE(Fighting()) << "the first key only closes the card";
  Key("k");
  EXPECT_FALSE(Shown("HUD/StartPanel"));
  WatchTheIntro();  // level 1's intro, then the fight
  EXPECT_TRUE(Fighting());
}

// Level 2 has no card in the way, so a single key takes the scene from the start panel to the
// fight.
TEST_F(LevelKeys, EnterStartsALevelWithoutTheCard) {
  Load(2);
  ASSERT_FALSE(Shown("HUD/InfoPanel"));
  Key("return");
  EXPECT_TRUE(Fighting());
}

TEST_F(LevelKeys, EscapePausesAndResumes) {
  Load(2);
  TapToStart();
  Key("escape");
  EXPECT_TRUE(Paused());
  // Scaled time stands still here, yet frames still run, so the second Escape is read and can
  // resume the level.
  EXPECT_EQ(world().time().time_scale(), 0.0);
  Key("escape");
  EXPECT_FALSE(Paused());
  EXPECT_TRUE(Fighting());
}

TEST_F(LevelKeys, TheGamepadsStartPausesAndItsGuardButtonDoesNot) {
  Load(2);
  TapToStart();
  ConnectPad();
  // The same button is tried in the fight and again in the pause panel, because its meaning
  // depends on what is open: the guard first, then back.
  Pad("b");  // the guard
  EXPECT_FALSE(Paused());
  Pad("start");
  EXPECT_TRUE(Paused());
  Pad("b");  // back, in the pause panel
  EXPECT_FALSE(Paused());
}

TEST_F(LevelKeys, TheOnScreenControlsStepAsideForKeysAndComeBackOnATouch) {
  Load(2);
  TapToStart();
  // The count before any key is the yardstick for the rest of the test, so it does not depend on
  // how many graphics the controls are made of.
  const int shown = DrawnControls();
  ASSERT_GT(shown, 0);
  Key("d");
  EXPECT_EQ(DrawnControls(), 0);
  // The pause button sits outside the Controls branch, so it can be touched while DrawnControls is
  // 0.
  Touch("HUD/IngamePanel/PauseButton");  // a touch anywhere brings them back
  EXPECT_EQ(DrawnControls(), shown);

  // Set in the middle of the level without a reload, so the choice has to take effect at the next
  // key.
  engine::preferences(world()).set_int("keep_touch_controls", 1);
  Key("d");
  EXPECT_EQ(DrawnControls(), shown) << "the player asked to keep them";
}

TEST_F(LevelKeys, LosingTheWindowsFocusPausesAFightButNotAnEndedLevel) {
  Load(2);
  // The player clicks another window, then comes back.
  auto away_and_back = [&] {
    // One event object serves both sends. The loss falls on the next frame and the return two
    // frames later, so four steps cover both, and a pause seen afterwards has outlasted the return
    // of the focus.
    engine::InputEvent e;
    e.type = engine::InputEventType::kWindowFocusLost;
    Send(e, 1);
    e.type = engine::InputEventType::kWindowFocusGained;
    Send(e, 3);
    step(4);
  };
  away_and_back();
  EXPECT_FALSE(Paused()) << "not before the tap";
  TapToStart();
  away_and_back();
  EXPECT_TRUE(Paused());

  engine::preferences(world()).set_int("pause_on_focus_loss", 0);
  Key("escape");
  // The level is still paused from the check before; unless Escape really resumed it, the last
  // expectation would say nothing about the preference.
  ASSERT_FALSE(Paused());
  away_and_back();
  EXPECT_FALSE(Paused()) << "turned off";
}

}  // namespace

namespace {

// Adds no helpers of its own; it groups the tests of the key and button names drawn on the HUD.
class LevelPrompts : public LevelKeys {};

TEST_F(LevelPrompts, HudButtonsNameTheKeyOrPadButtonOfTheDeviceLastUsed) {
  Load(2);
  TapToStart();
  // Prompts follow the device used last, so a key comes before the keyboard names are read and a
  // pad button before the pad names.
  Key("d");
  EXPECT_EQ(TextAt("HUD/IngamePanel/Powers/Thunder/Prompt/Text"), "T");
  EXPECT_EQ(TextAt("HUD/IngamePanel/PowerButton/Prompt/Text"), "I");
  EXPECT_EQ(TextAt("HUD/IngamePanel/Powers/PowerKick/Prompt/Text"), "6")
      << "the buttons whose own action the key sends are named too";
  EXPECT_EQ(TextAt("HUD/IngamePanel/Powers/Rope/Prompt/Text"), "V");
  ConnectPad();
  Pad("x");
  EXPECT_EQ(TextAt("HUD/IngamePanel/Powers/Thunder/Prompt/Text"), "RT");
  EXPECT_EQ(TextAt("HUD/IngamePanel/Powers/Freeze/Prompt/Text"), "\u2191");
  EXPECT_EQ(TextAt("HUD/IngamePanel/PowerButton/Prompt/Text"), "RB+\u2191");
  EXPECT_EQ(TextAt("HUD/IngamePanel/Powers/PowerKick/Prompt/Text"), "LT");
  EXPECT_EQ(TextAt("HUD/IngamePanel/Powers/Rope/Prompt/Text"), "LS");
  EXPECT_EQ(game::ControlPrompt::PadName("leftshoulder"), "LB");
}

TEST_F(LevelPrompts, APromptFollowsARebindingItsActionAndItsTextInTheNextFrame) {
  Load(2);
  TapToStart();
  Key("d");
  const std::string thunder = "HUD/IngamePanel/Powers/Thunder/Prompt";
  ASSERT_EQ(TextAt(thunder + "/Text"), "T");
  auto* manager = world().find_object_of_type<game::InputManager>();
  ASSERT_NE(manager, nullptr);
  // This is a copy: editing it changes nothing until SetKeyBoardControls hands it back.
  std::vector<game::InputControl> keys = manager->keyBoardControls();
  for (game::InputControl& c : keys) {
    if (c.Action == "Thunder") c.key = "x";
  }
  manager->SetKeyBoardControls(keys);
  step();
  EXPECT_EQ(TextAt(thunder + "/Text"), "X") << "the new key, a frame later";

  auto* prompt = Find(thunder).get_component<game::ControlPrompt>();
  ASSERT_NE(prompt, nullptr);
  prompt->action = "Freeze";
  step();
  EXPECT_EQ(TextAt(thunder + "/Text"), "R") << "another action names its own key";

  // Neither the action nor the key has changed here, so the prompt must notice that its text
  // differs from what it should show.
  Find(thunder + "/Text").get_component<engine::UiText>()->set_text("?");
  step();
  EXPECT_EQ(TextAt(thunder + "/Text"), "R") << "a text written over comes back";

  manager->inputType = game::INPUTTYPE::TOUCHSCREEN;
  step();
  EXPECT_EQ(TextAt(thunder + "/Text"), "") << "a touch screen names no key";
}

TEST_F(LevelPrompts, TheDpadPressesTheHudsPowersAndTheRightShoulderWithItThePowerStrike) {
  // Prepare is used instead of Load because the stock of kicks and strikes has to be in place
  // before the scene loads.
  Prepare(11);
  engine::preferences(world()).set_int("Butt_Kicks", 1);
  engine::preferences(world()).set_int("Intant_Power_Kill", 1);
  game::game_data::Instance(world()).level_no = 2;
  ASSERT_TRUE(world().load_scene("1"));
  step();
  TapToStart();
  ConnectPad();
  Pad("dpup");
  EXPECT_EQ(TextAt("HUD/IngamePanel/Powers/Freeze/Timer"), "7");
  Pad("dpright");
  EXPECT_EQ(TextAt("HUD/IngamePanel/Powers/Sword/Timer"), "12");
  Pad("dpdown");
  EXPECT_EQ(world().find_objects_of_type<game::air_strike_movement>().size(), 1u)
      << "the aircraft comes";
  step(90);
  Pad("dpleft");
  EXPECT_EQ(engine::preferences(world()).get_int("Butt_Kicks"), 0) << "a butt kick spent";
  step(90);
  // The shoulder is queued for six frames and only two are stepped, so the d-pad press that
  // follows overlaps it. Up alone pressed Freeze earlier in this test; with the shoulder down it
  // spends the power strike.
  testing_support::QueuePadButton(world(), "rightshoulder", 6);
  step(2);
  Pad("dpup");
  EXPECT_EQ(engine::preferences(world()).get_int("Intant_Power_Kill"), 0);
  EXPECT_NE(world().find("power_strike_fire"), nullptr) << "the chord lit the fire";
}

TEST_F(LevelPrompts, TheDpadWalkingThePausePanelPressesNoPowerUnderIt) {
  Load(2);
  TapToStart();
  ConnectPad();
  Pad("start");
  ASSERT_TRUE(Paused());
  Pad("dpup");
  Pad("dpdown");
  // An empty timer means that Freeze never began. The press after resuming starts it, which shows
  // that the pad was working and the panel held the earlier presses back.
  EXPECT_EQ(TextAt("HUD/IngamePanel/Powers/Freeze/Timer"), "");
  EXPECT_TRUE(world().find_objects_of_type<game::air_strike_movement>().empty());
  Pad("start");
  EXPECT_FALSE(Paused());
  Pad("dpup");
  EXPECT_EQ(TextAt("HUD/IngamePanel/Powers/Freeze/Timer"), "7") << "back in the fight it works";
}

}  // namespace
