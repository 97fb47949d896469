// Scripted input: keys, touches, the mouse as a touch, gamepad axes and the Aim button, frame by
// frame, as a headless run sees them.

#include <gmock/gmock.h>

#include <vector>

#include "engine/input/input.h"
#include "engine/input/input_system.h"
#include "support/world_fixture.h"

namespace {

using engine::Input;
using engine::TouchPhase;

// Plays JSON event scripts through the input system and checks what game code would read from
// Input on each frame. script() queues the events, step() advances the world so that those now due
// are applied, and input() exposes the resulting state. Since down, up, phase and delta values
// describe a single frame, the tests must read them after the right step. The last test also
// records a run and parses the recording to compare it with the script.
class ScriptedInputTest : public testing_support::WorldTest {
 protected:
  engine::InputSystem& system() {
    // Input is installed on first use and only once for each test, so later scripts and the
    // recorder work on the same system.
    if (!system_) system_ = &engine::install_input(world());
    return *system_;
  }
  // A failed ASSERT returns from this helper only, so the calling test would still run on.
  void script(const char* json) { ASSERT_TRUE(system().add_script_text(json)); }
  Input& input() { return Input::of(world()); }

  engine::InputSystem* system_ = nullptr;
};

TEST_F(ScriptedInputTest, KeyIsDownOnItsFrameHeldBetweenAndUpOnItsFrame) {
  script(R"({"events": [ {"frame": 3, "type": "key_down", "key": "space"},
                         {"frame": 6, "type": "key_up", "key": "space"} ]})");
  struct Seen {
    bool down, held, up;
  };
  std::vector<Seen> frames;
  for (int f = 1; f <= 7; ++f) {
    // The state is sampled after each step because the down and up flags last one frame and could
    // not be checked once the loop is over.
    step();
    frames.push_back(
        {input().get_key_down("space"), input().get_key("space"), input().get_key_up("space")});
  }
  // Each row is down, held, up. The press on frame 3 sets down and held together, frames 4 and 5
  // are held only, and on frame 6 up is set with held already false.
  const std::vector<std::array<bool, 3>> expected = {
      {false, false, false}, {false, false, false}, {true, true, false},  {false, true, false},
      {false, true, false},  {false, false, true},  {false, false, false}};
  for (size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE("frame " + std::to_string(i + 1));
    EXPECT_EQ(frames[i].down, expected[i][0]);
    EXPECT_EQ(frames[i].held, expected[i][1]);
    EXPECT_EQ(frames[i].up, expected[i][2]);
  }
  EXPECT_FALSE(input().get_key("a"));
}

TEST_F(ScriptedInputTest, ComponentsInUpdateSeeTheFramesEvents) {
  // The state is filled before the frame's updates; time-based entries work like frames.
  script(R"([ {"time": 0.05, "type": "key_down", "key": "return"} ])");
  step(2);  // 0.033 s
  EXPECT_FALSE(input().get_key("return"));
  // An entry is due as soon as the clock reaches its time, here on the third frame: 3 / 60 = 0.05.
  step();  // 0.05 s
  EXPECT_TRUE(input().get_key_down("return"));
}

TEST_F(ScriptedInputTest, TouchGoesThroughBeganMovedStationaryEndedAndIsThenGone) {
  script(R"({"events": [
    {"frame": 1, "type": "touch_down", "finger": 4, "x": 100, "y": 50},
    {"frame": 2, "type": "touch_move", "finger": 4, "x": 130, "y": 60},
    {"frame": 4, "type": "touch_up", "finger": 4, "x": 130, "y": 60} ]})");
  step();
  ASSERT_EQ(input().touch_count(), 1);
  EXPECT_EQ(input().get_touch(0).phase, TouchPhase::kBegan);
  EXPECT_EQ(input().get_touch(0).finger_id, 4);
  step();
  EXPECT_EQ(input().get_touch(0).phase, TouchPhase::kMoved);
  // The delta is the movement since the previous frame: 130 - 100 = 30 and 60 - 50 = 10.
  EXPECT_EQ(input().get_touch(0).delta_position, (engine::Vec2{30, 10}));
  // No event falls on frame 3, yet the finger is still down, so the touch stays listed with a zero
  // delta.
  step();
  EXPECT_EQ(input().get_touch(0).phase, TouchPhase::kStationary);
  EXPECT_EQ(input().get_touch(0).delta_position, (engine::Vec2{0, 0}));
  step();
  // A lifted finger stays in the list for the frame of its release, so game code can see the end
  // of the touch. It is removed on the next step.
  EXPECT_EQ(input().get_touch(0).phase, TouchPhase::kEnded);
  step();
  EXPECT_EQ(input().touch_count(), 0);
}

TEST_F(ScriptedInputTest, TwoFingersAreTrackedApart) {
  script(R"([ {"frame": 1, "type": "touch_down", "finger": 1, "x": 10, "y": 10},
              {"frame": 1, "type": "touch_down", "finger": 2, "x": 500, "y": 10},
              {"frame": 2, "type": "touch_up", "finger": 1, "x": 10, "y": 10},
              {"frame": 2, "type": "touch_move", "finger": 2, "x": 520, "y": 10} ])");
  step(2);
  // Finger 1 was lifted on this frame but still holds index 0, so finger 2 is found at index 1.
  ASSERT_EQ(input().touch_count(), 2);
  EXPECT_EQ(input().get_touch(0).phase, TouchPhase::kEnded);
  EXPECT_EQ(input().get_touch(1).phase, TouchPhase::kMoved);
  step();
  ASSERT_EQ(input().touch_count(), 1);
  // Finger 2 has moved down to index 0 now that finger 1 is gone. Code that follows a finger over
  // several frames must go by finger_id, not by index.
  EXPECT_EQ(input().get_touch(0).finger_id, 2);
}

TEST_F(ScriptedInputTest, MouseStandsInForOneTouchAndDrivesMouseY) {
  script(R"([ {"frame": 1, "type": "mouse_move", "x": 100, "y": 100},
              {"frame": 2, "type": "mouse_down", "button": 0, "x": 100, "y": 100},
              {"frame": 3, "type": "mouse_move", "x": 100, "y": 140},
              {"frame": 4, "type": "mouse_up", "button": 0, "x": 100, "y": 140} ])");
  step();
  // Moving the mouse with no button held makes no touch; the touch begins with the press of button
  // 0.
  EXPECT_EQ(input().touch_count(), 0);
  step();
  EXPECT_TRUE(input().get_mouse_button_down(0));
  ASSERT_EQ(input().touch_count(), 1);
  EXPECT_EQ(input().get_touch(0).phase, TouchPhase::kBegan);
  step();
  EXPECT_TRUE(input().get_mouse_button(0));
  EXPECT_FALSE(input().get_mouse_button_down(0));
  EXPECT_EQ(input().get_touch(0).phase, TouchPhase::kMoved);
  // The mouse went from y 100 to y 140, and the axis reads a tenth of those 40 units.
  EXPECT_FLOAT_EQ(input().get_axis("Mouse Y"), 4.0f);
  EXPECT_EQ(input().mouse_position(), (engine::Vec2{100, 140}));
  step();
  EXPECT_TRUE(input().get_mouse_button_up(0));
  EXPECT_EQ(input().get_touch(0).phase, TouchPhase::kEnded);
  // The axis holds one frame's movement. The button is released where the mouse already was, so it
  // falls back to 0.
  EXPECT_FLOAT_EQ(input().get_axis("Mouse Y"), 0.0f);
}

TEST_F(ScriptedInputTest, GamepadStickAndPadDriveTheJoypadAxesWithADeadZone) {
  script(R"([ {"frame": 1, "type": "gamepad_connected"},
              {"frame": 1, "type": "gamepad_axis", "axis": "leftx", "value": 0.1},
              {"frame": 2, "type": "gamepad_axis", "axis": "leftx", "value": -0.8},
              {"frame": 2, "type": "gamepad_axis", "axis": "lefty", "value": 0.6},
              {"frame": 3, "type": "gamepad_button_down", "button": "dpright"},
              {"frame": 4, "type": "gamepad_disconnected"} ])");
  // Nothing has been stepped yet, so even the events of frame 1 have not been applied.
  EXPECT_FALSE(input().any_gamepad_input());
  step();
  EXPECT_TRUE(input().gamepad_connected());
  EXPECT_EQ(input().get_axis("Joypad Left-Right"), 0.0f);  // inside the dead zone
  EXPECT_TRUE(input().any_gamepad_input()) << "the stick is off its rest, dead zone or not";
  step();
  // Past the dead zone the stick value comes through unscaled, so -0.8 stays -0.8.
  EXPECT_FLOAT_EQ(input().get_axis("Joypad Left-Right"), -0.8f);
  EXPECT_FLOAT_EQ(input().get_axis("Joypad Up-Down"), 0.6f);
  step();
  // No event has moved the stick back from -0.8, so a sum of both would give 0.2; the full 1.0
  // shows that the pad replaces the stick.
  EXPECT_FLOAT_EQ(input().get_axis("Joypad Left-Right"), 1.0f);  // the d-pad wins over the stick
  EXPECT_TRUE(input().any_gamepad_input());
  step();
  // The script never releases the stick or dpright. The disconnect alone has to clear them, or the
  // axes would stay at their last values.
  EXPECT_FALSE(input().gamepad_connected());
  EXPECT_FALSE(input().any_gamepad_input()) << "a pad let go of leaves nothing held";
  EXPECT_EQ(input().get_axis("Joypad Left-Right"), 0.0f);  // nothing stays held
  EXPECT_EQ(input().get_axis("Joypad Up-Down"), 0.0f);
  // An unknown axis name reads as 0.
  EXPECT_EQ(input().get_axis("No Such Axis"), 0.0f);
}

TEST_F(ScriptedInputTest, AimComesFromTriggerShoulderOrRightMouseButton) {
  // The trigger is an analog axis that acts as a button here: 0.9 counts as pressed and 0.0 as
  // released. The right mouse button is button 1.
  script(R"([ {"frame": 2, "type": "gamepad_axis", "axis": "lefttrigger", "value": 0.9},
              {"frame": 4, "type": "gamepad_axis", "axis": "lefttrigger", "value": 0.0},
              {"frame": 6, "type": "mouse_down", "button": 1},
              {"frame": 7, "type": "mouse_up", "button": 1} ])");
  std::vector<std::array<bool, 3>> seen;
  for (int f = 1; f <= 7; ++f) {
    step();
    seen.push_back(
        {input().get_button_down("Aim"), input().get_button("Aim"), input().get_button_up("Aim")});
  }
  // The trigger gives down on frame 2, held on 3 and up on 4. Frame 5 is idle, then the mouse
  // button gives down on 6 and up on 7, with no held-only frame between.
  const std::vector<std::array<bool, 3>> expected = {
      {false, false, false}, {true, true, false}, {false, true, false}, {false, false, true},
      {false, false, false}, {true, true, false}, {false, false, true}};
  EXPECT_EQ(seen, expected);
}

TEST_F(ScriptedInputTest, BrokenEntriesAreReportedAndTheRestStillPlays) {
  // Broken entries do not make the call fail: it returns true as long as the text is valid JSON.
  EXPECT_TRUE(system().add_script_text(R"([ {"frame": 1, "type": "jump"},
      {"type": "key_down", "key": "a"}, {"frame": 1, "type": "key_down"},
      {"frame": 2, "type": "key_down", "key": "b"} ])",
                                       "bad.json"));
  // Messages carry the name passed with the script and the entry's index in the array, counted
  // from 0.
  EXPECT_TRUE(log().contains("bad.json: /events/0: unknown type 'jump'"));
  EXPECT_TRUE(log().contains("/events/1: needs \"frame\" or \"time\""));
  EXPECT_TRUE(log().contains("/events/2: needs a \"key\" name"));
  step(2);
  // The valid fourth entry still plays on its own frame after three refused ones.
  EXPECT_TRUE(input().get_key_down("b"));
  // Text that cannot be parsed at all is the case that returns false.
  EXPECT_FALSE(system().add_script_text("{ not json", "worse.json"));
  EXPECT_TRUE(log().contains("worse.json: not valid JSON"));
}

}  // namespace

// A run's recording replays as the run: every kind of event comes back at the frame it was
// applied in, with its fields, whether it came from a frame or a time entry.
TEST_F(ScriptedInputTest, ARecordingReplaysEveryEventAtItsFrame) {
  // Recording starts before the first step, so it covers every event the run applies.
  system().start_recording();
  // The entry at 0.07 s comes due on frame 5, since frame 4 ends at about 0.067 s and frame 5 at
  // about 0.083 s.
  script(R"({"events": [
      {"frame": 2, "type": "key_down", "key": "left shift"},
      {"frame": 3, "type": "mouse_move", "x": 10.5, "y": 20},
      {"frame": 3, "type": "mouse_down", "button": 1, "x": 10.5, "y": 20},
      {"frame": 4, "type": "touch_down", "finger": 2, "x": 300, "y": 40.25},
      {"time": 0.07, "type": "touch_move", "finger": 2, "x": 310, "y": 41},
      {"frame": 6, "type": "touch_up", "finger": 2, "x": 310, "y": 41},
      {"frame": 6, "type": "gamepad_connected"},
      {"frame": 7, "type": "gamepad_axis", "axis": "leftx", "value": -0.8},
      {"frame": 7, "type": "gamepad_button_down", "button": "start"},
      {"frame": 8, "type": "key_up", "key": "left shift"} ]})");
  // One frame more than the last scripted one, so all ten events have been applied.
  step(9);
  const std::string recording = system().recorded().to_json();
  ASSERT_EQ(system().recorded().size(), 10u) << recording;

  std::vector<std::string> errors;
  engine::InputScript replay = engine::InputScript::parse(recording, errors);
  // The message is only evaluated when the check fails, so front() is not called on an empty list.
  EXPECT_TRUE(errors.empty()) << errors.front();
  std::vector<std::pair<long long, engine::InputEvent>> seen;
  // The time passed to take_due stays 0, so an entry due at 0.07 s would never come out. The
  // touch_move appears on frame 5 only because the recording stores it by frame.
  for (long long frame = 1; frame <= 9; ++frame)
    for (engine::InputEvent& e : replay.take_due(frame, 0))
      seen.emplace_back(frame, e);
  // Stops here on a wrong count, because the lines below index frames and seen by fixed positions.
  ASSERT_EQ(seen.size(), 10u);
  // Events that share a frame keep their script order, so each index below matches the entry at
  // that place in the script.
  const std::vector<long long> frames = {2, 3, 3, 4, 5, 6, 6, 7, 7, 8};
  for (size_t i = 0; i < seen.size(); ++i)
    EXPECT_EQ(seen[i].first, frames[i]) << i;
  EXPECT_EQ(seen[0].second.key, "left shift");
  EXPECT_EQ(seen[2].second.button, 1);
  // The positions 10.5 and 40.25 show that fractions survive being written to JSON and parsed
  // again.
  EXPECT_FLOAT_EQ(seen[2].second.position.x, 10.5f);
  EXPECT_EQ(seen[3].second.finger, 2);
  EXPECT_FLOAT_EQ(seen[3].second.position.y, 40.25f);
  EXPECT_EQ(seen[6].second.type, engine::InputEventType::kGamepadConnected);
  EXPECT_EQ(seen[7].second.control, "leftx");
  EXPECT_FLOAT_EQ(seen[7].second.value, -0.8f);
  EXPECT_EQ(seen[8].second.control, "start");
  EXPECT_EQ(seen[9].second.type, engine::InputEventType::kKeyUp);
}
