// The input manager's paths and the on-screen buttons, as the fighting code hears them.

#include <gmock/gmock.h>

#include "engine/input/input_system.h"
#include "player/input_manager.h"
#include "player/ui_button.h"
#include "support/world_fixture.h"

namespace {

using game::BUTTONSTATE;
using game::InputManager;
using testing_support::WorldTest;

// Drives the input manager and records what it announces. Scripted key and gamepad events wait for
// their frame and pass through the input system to the manager as the world steps, while the touch
// tests call the manager or an on-screen button directly. Either way the result arrives through
// the world's shared input events, where the fixture's subscribers turn it into lists that the
// tests compare. A test therefore creates its manager and adds its script first, and then steps
// past the last frame it wants to see.
class InputManagerTest : public WorldTest {
 protected:
  InputManagerTest() {
    install_game_systems();
    // Any state other than PRESS is written down as "up".
    InputManager::events(world()).onInputEvent.subscribe(
        [this](const std::string& a, BUTTONSTATE s) {
          actions.push_back(a + (s == BUTTONSTATE::PRESS ? " down" : " up"));
        });
    // Both lists grow together, so the same index in each belongs to the same event.
    InputManager::events(world()).onDirectionInputEvent.subscribe([this](engine::Vec2 d, bool tap) {
      directions.push_back(d);
      taps.push_back(tap);
    });
  }
  // Each control is an action, the device it belongs to and the key or button name. The name "a"
  // is used twice on purpose of no conflict: it is Left on the keyboard and Jump on the gamepad.
  InputManager& manager_with_keys() {
    auto& m = world().create_object("InputManager").add_component<InputManager>();
    m.SetKeyBoardControls({{"Left", game::INPUTTYPE::KEYBOARD, "a"},
                           {"Right", game::INPUTTYPE::KEYBOARD, "d"},
                           {"Punch", game::INPUTTYPE::KEYBOARD, "j"},
                           {"Defend", game::INPUTTYPE::KEYBOARD, "l"}});
    m.SetJoypadControls({{"Jump", game::INPUTTYPE::JOYPAD, "a"}});
    return m;
  }
  // Takes the events as a comma-separated list without the enclosing brackets. A failed ASSERT
  // leaves only this helper, so the test goes on but is marked as failed.
  void script(const std::string& events) {
    ASSERT_TRUE(
        world().system<engine::InputSystem>()->add_script_text(R"({"events": [)" + events + "]}"));
  }
  std::vector<std::string> actions;
  std::vector<engine::Vec2> directions;
  std::vector<bool> taps;
};

TEST_F(InputManagerTest, DesktopStartsOnTheKeyboardPathAndKeysBecomeActionsAndDirections) {
  InputManager& m = manager_with_keys();
  script(
      R"({"frame": 2, "type": "key_down", "key": "j"}, {"frame": 3, "type": "key_up", "key": "j"},
            {"frame": 2, "type": "key_down", "key": "a"})");
  step(4);
  EXPECT_EQ(m.inputType, game::INPUTTYPE::KEYBOARD);
  // Both keys go down in frame 2, and the script names "j" first, yet Left is heard first: within
  // a frame the order is that of the control list. Left is still held at the end, so it has no
  // "up".
  EXPECT_THAT(actions, ::testing::ElementsAre("Left down", "Punch down", "Punch up"));
  ASSERT_FALSE(directions.empty());
  EXPECT_EQ(directions.back(), (engine::Vec2{-1, 0})) << "held Left gives x = -1, not normalised";
}

TEST_F(InputManagerTest, SamePressTwiceWithinTheDoubleTapTimeIsADoubleTap) {
  manager_with_keys();
  // Presses come in frames 2, 10 and 60. The second follows the first by 8 frames and counts as a
  // double tap; the third comes 50 frames after the second, which is too late.
  script(
      R"({"frame": 2, "type": "key_down", "key": "d"}, {"frame": 4, "type": "key_up", "key": "d"},
            {"frame": 10, "type": "key_down", "key": "d"}, {"frame": 12, "type": "key_up", "key": "d"},
            {"frame": 60, "type": "key_down", "key": "d"})");
  step(61);
  std::vector<size_t> tap_frames;
  // The numbers collected are positions in the list of direction events, not frame numbers; only
  // how many there are matters.
  for (size_t i = 0; i < taps.size(); ++i) {
    if (taps[i]) tap_frames.push_back(i);
  }
  EXPECT_EQ(tap_frames.size(), 1u) << "only the second press, 8 frames after the first";
}

TEST_F(InputManagerTest, DefendKeyAndDefendButtonDriveTheDefendFlag) {
  InputManager& m = manager_with_keys();
  script(
      R"({"frame": 2, "type": "key_down", "key": "l"}, {"frame": 5, "type": "key_up", "key": "l"})");
  // Stops between the press in frame 2 and the release in frame 5, to see the flag while the key
  // is held; the next three steps go past the release.
  step(3);
  EXPECT_TRUE(InputManager::events(world()).defendKeyDown);
  step(3);
  EXPECT_FALSE(InputManager::events(world()).defendKeyDown);
  // The touch path sets the flag within the call, so no step is needed between these checks.
  m.OnTouchScreenInputEvent("Defend", BUTTONSTATE::PRESS);
  EXPECT_TRUE(InputManager::events(world()).defendKeyDown);
  m.OnTouchScreenInputEvent("Defend", BUTTONSTATE::RELEASE);
  EXPECT_FALSE(InputManager::events(world()).defendKeyDown);
}

TEST_F(InputManagerTest, TouchPathNeverDoubleTapsAndNormalisesTheStick) {
  InputManager& m = manager_with_keys();
  // The vector (30, 40) has length 50 and becomes (0.6, 0.8). The second one is almost zero and
  // must give exactly zero; dividing it by its own tiny length would turn a resting stick into a
  // full push along y.
  m.OnTouchScreenJoystickEvent({30, 40});
  m.OnTouchScreenJoystickEvent({0, 1e-9f});
  // The world is not stepped in this test, so the only events are the two from the calls above.
  ASSERT_EQ(directions.size(), 2u);
  EXPECT_NEAR(directions[0].x, 0.6f, 1e-6);
  EXPECT_NEAR(directions[0].y, 0.8f, 1e-6);
  EXPECT_EQ(directions[1], engine::Vec2::zero());
  EXPECT_THAT(taps, ::testing::Each(false));
}

TEST_F(InputManagerTest, FireRepeatsEveryFrameWhileHeldOtherButtonsOncePerTouch) {
  manager_with_keys().inputType = game::INPUTTYPE::TOUCHSCREEN;
  auto& fire = world().create_object("Fire").add_component<game::UIButton>();
  fire.actionDown = "Fire";
  auto& punch = world().create_object("Punch").add_component<game::UIButton>();
  punch.actionDown = "Punch";  // no actionUp: no release at all
  // Lets the new components run one frame, then drops whatever was heard so far, so that the
  // counts below cover only the touch.
  step(1);
  actions.clear();
  fire.on_pointer_down({});
  punch.on_pointer_down({});
  step(3);
  fire.on_pointer_up({});
  punch.on_pointer_up({});
  step(2);
  // One from the touch itself and one from each of the three frames held make four. The two steps
  // after the release must add none.
  EXPECT_EQ(std::count(actions.begin(), actions.end(), "Fire down"), 4) << "one touch, 3 frames";
  EXPECT_EQ(std::count(actions.begin(), actions.end(), "Punch down"), 1);
  EXPECT_EQ(std::count(actions.begin(), actions.end(), "Punch up"), 0);
}

TEST_F(InputManagerTest, DisablingAHeldButtonReleasesIt) {
  manager_with_keys().inputType = game::INPUTTYPE::TOUCHSCREEN;
  auto& defend = world().create_object("Defend").add_component<game::UIButton>();
  defend.actionDown = "Defend";
  defend.actionUp = "Defend";
  step(1);
  defend.on_pointer_down({});
  // The finger never lifts here. Disabling must send the release itself, and at once, or the
  // defend flag would stay set with no button left to clear it.
  defend.set_enabled(false);
  EXPECT_THAT(actions, ::testing::ElementsAre("Defend down", "Defend up"));
  EXPECT_FALSE(InputManager::events(world()).defendKeyDown);
}

TEST_F(InputManagerTest, GamepadButtonsPressOnceAndTheStickGivesAUnitDirection) {
  InputManager& m = manager_with_keys();
  // The button is held from frame 3 to frame 8 but may be heard only once. The stick is pushed
  // just halfway, and the direction must still have length 1, so the amount of the push does not
  // carry over.
  script(R"({"frame": 2, "type": "gamepad_connected"},
            {"frame": 3, "type": "gamepad_button_down", "button": "a"},
            {"frame": 3, "type": "gamepad_axis", "axis": "leftx", "value": 0.5},
            {"frame": 8, "type": "gamepad_button_up", "button": "a"})");
  step(9);
  EXPECT_EQ(m.inputType, game::INPUTTYPE::JOYPAD) << "picking up the gamepad switches to it";
  EXPECT_EQ(std::count(actions.begin(), actions.end(), "Jump down"), 1);
  ASSERT_FALSE(directions.empty());
  EXPECT_NEAR(directions.back().length(), 1, 1e-5);
  EXPECT_GT(directions.back().x, 0);
  EXPECT_EQ(std::count(actions.begin(), actions.end(), "Jump up"), 1)
      << "a pad button let go speaks as a key does, so a held move (the rope) can end";
}

TEST_F(InputManagerTest, APulledTriggerIsAPadButtonOfItsName) {
  InputManager& m = manager_with_keys();
  // Setting the controls replaces the whole list, so the present one is copied and extended to
  // keep Jump.
  std::vector<game::InputControl> pad = m.joypadControls();
  pad.push_back({"runkick", game::INPUTTYPE::JOYPAD, "lefttrigger"});
  m.SetJoypadControls(pad);
  // The pull goes 0.3, 0.9, 0.95, 0.1: too little to press, then the press, then a change while
  // held that must not press again, then the release.
  script(R"({"frame": 2, "type": "gamepad_connected"},
            {"frame": 3, "type": "gamepad_axis", "axis": "lefttrigger", "value": 0.3},
            {"frame": 5, "type": "gamepad_axis", "axis": "lefttrigger", "value": 0.9},
            {"frame": 7, "type": "gamepad_axis", "axis": "lefttrigger", "value": 0.95},
            {"frame": 9, "type": "gamepad_axis", "axis": "lefttrigger", "value": 0.1})");
  step(11);
  EXPECT_THAT(actions, ::testing::ElementsAre("runkick down", "runkick up"))
      << "pressed once past halfway, let go once below it";
}

TEST_F(InputManagerTest, AChordSpeaksForItsLastButtonPressedWhileTheOthersAreHeld) {
  InputManager& m = manager_with_keys();
  // In a name joined by "+", the last button sets the chord off and those before it must already
  // be held.
  m.SetJoypadControls({{"Run", game::INPUTTYPE::JOYPAD, "rightshoulder"},
                       {"Freeze", game::INPUTTYPE::JOYPAD, "dpup"},
                       {"InstantPower", game::INPUTTYPE::JOYPAD, "rightshoulder+dpup"}});
  // Frames 3 to 4 press the d-pad alone. Frames 6 to 11 hold the shoulder first, so the d-pad
  // completes the chord; letting the shoulder go in frame 9 must not turn the still-held d-pad
  // into Freeze. Frames 13 to 16 use the opposite order, which gives two separate actions. In
  // frame 16 both are let go together, and Run is heard before Freeze because it stands first in
  // the control list.
  script(R"({"frame": 2, "type": "gamepad_connected"},
            {"frame": 3, "type": "gamepad_button_down", "button": "dpup"},
            {"frame": 4, "type": "gamepad_button_up", "button": "dpup"},
            {"frame": 6, "type": "gamepad_button_down", "button": "rightshoulder"},
            {"frame": 7, "type": "gamepad_button_down", "button": "dpup"},
            {"frame": 9, "type": "gamepad_button_up", "button": "rightshoulder"},
            {"frame": 11, "type": "gamepad_button_up", "button": "dpup"},
            {"frame": 13, "type": "gamepad_button_down", "button": "dpup"},
            {"frame": 14, "type": "gamepad_button_down", "button": "rightshoulder"},
            {"frame": 16, "type": "gamepad_button_up", "button": "dpup"},
            {"frame": 16, "type": "gamepad_button_up", "button": "rightshoulder"})");
  step(18);
  EXPECT_THAT(actions, ::testing::ElementsAre(
                           "Freeze down", "Freeze up",       // alone
                           "Run down", "InstantPower down",  // held, then the chord's end
                           "Run up", "InstantPower up",      // let go: no late Freeze
                           "Freeze down", "Run down", "Run up", "Freeze up"))  // wrong order
      << "the chord's own d-pad press is the chord's, and the shoulder last is no chord";
  EXPECT_TRUE(directions.empty()) << "a d-pad direction with a power does not walk";
}

TEST_F(InputManagerTest, ADpadDirectionNoLonePadControlTakesWalksLikeTheStick) {
  InputManager& m = manager_with_keys();
  m.SetJoypadControls({{"Freeze", game::INPUTTYPE::JOYPAD, "dpup"},
                       {"InstantPower", game::INPUTTYPE::JOYPAD, "rightshoulder+dpdown"}});
  script(R"({"frame": 2, "type": "gamepad_connected"},
            {"frame": 3, "type": "gamepad_button_down", "button": "dpdown"},
            {"frame": 5, "type": "gamepad_button_up", "button": "dpdown"},
            {"frame": 5, "type": "gamepad_button_down", "button": "dpup"},
            {"frame": 5, "type": "gamepad_axis", "axis": "leftx", "value": 0.9},
            {"frame": 7, "type": "gamepad_axis", "axis": "leftx", "value": 0.0})");
  // Runs past frame 3, where d-pad down is pressed; down is negative y.
  step(4);
  EXPECT_EQ(m.inputType, game::INPUTTYPE::JOYPAD);
  ASSERT_FALSE(directions.empty());
  EXPECT_EQ(directions.back(), (engine::Vec2{0, -1})) << "only a chord uses d-pad down";
  // Reaches frame 5, where d-pad down is let go while d-pad up and the stick are pushed together.
  // If d-pad up walked as well, the direction would have a y part; exactly (1, 0) shows that only
  // the stick counts, with 0.9 brought up to full length.
  step(2);
  EXPECT_EQ(directions.back(), (engine::Vec2{1, 0})) << "d-pad up is Freeze's: the stick walks";
  // Passes frame 7, where the stick returns to the middle. A final zero direction has to be sent,
  // or listeners would be left with the last walking direction.
  step(3);
  EXPECT_EQ(directions.back(), engine::Vec2::zero()) << "let go, it says so once";
}

}  // namespace
