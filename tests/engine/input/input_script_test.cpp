// InputScript: which events a replay hands out on each frame, in which order, and that a long
// recording replays in one pass.

#include "engine/input/input_script.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

namespace {

using engine::InputEvent;
using engine::InputEventType;
using engine::InputScript;
using engine::ScriptedEvent;

ScriptedEvent at_frame(long long frame, std::string key) {
  ScriptedEvent e;
  e.frame = frame;
  e.event.type = InputEventType::kKeyDown;
  e.event.key = std::move(key);
  return e;
}

ScriptedEvent at_time(double seconds, std::string key) {
  ScriptedEvent e;
  e.time = seconds;
  e.event.type = InputEventType::kKeyDown;
  e.event.key = std::move(key);
  return e;
}

std::vector<std::string> keys(const std::vector<InputEvent>& events) {
  std::vector<std::string> out;
  for (const InputEvent& e : events)
    out.push_back(e.key);
  return out;
}

TEST(InputScript, EventsComeOutOnTheirFrameOrTimeInScriptOrder) {
  InputScript script;
  script.add(at_frame(3, "a"));
  script.add(at_time(0.05, "b"));
  script.add(at_frame(1, "c"));
  script.add(at_frame(3, "d"));
  script.add(at_time(0.01, "e"));
  // Frame 1 at 0.016 s: c by frame, e by time.
  EXPECT_THAT(keys(script.take_due(1, 0.016)), testing::ElementsAre("c", "e"));
  EXPECT_THAT(keys(script.take_due(2, 0.033)), testing::ElementsAre());
  // A late call hands out everything that fell due meanwhile, still in script order.
  EXPECT_THAT(keys(script.take_due(9, 0.15)), testing::ElementsAre("a", "b", "d"));
  EXPECT_TRUE(script.empty());
  EXPECT_THAT(keys(script.take_due(10, 0.2)), testing::ElementsAre());
}

TEST(InputScript, MergedEventsJoinWhatIsLeft) {
  InputScript script;
  script.add(at_frame(1, "a"));
  script.add(at_frame(5, "b"));
  EXPECT_THAT(keys(script.take_due(1, 0)), testing::ElementsAre("a"));

  InputScript more;
  more.add(at_frame(2, "c"));
  more.add(at_frame(9, "d"));
  EXPECT_THAT(keys(more.take_due(2, 0)), testing::ElementsAre("c"));  // already handed out
  script.merge(std::move(more));
  EXPECT_TRUE(more.empty());
  script.add(at_frame(5, "e"));

  EXPECT_THAT(keys(script.take_due(5, 0)), testing::ElementsAre("b", "e"));
  EXPECT_FALSE(script.empty());
  EXPECT_THAT(keys(script.take_due(9, 0)), testing::ElementsAre("d"));
  EXPECT_TRUE(script.empty());
}

TEST(InputScript, AnEventWithNeitherClockIsNeverDueButKeepsTheScriptBusy) {
  InputScript script;
  script.add(ScriptedEvent{});
  EXPECT_THAT(script.take_due(1000000, 1e9), testing::IsEmpty());
  EXPECT_FALSE(script.empty());
}

// Found by fuzzing: a finger number too large for an int was cast anyway (undefined).
TEST(InputScript, NumbersOutOfTheirFieldsRangeAreRefusedNotCast) {
  std::vector<std::string> errors;
  InputScript script = InputScript::parse(R"({"events": [
      {"frame": 1, "type": "touch_down", "finger": 1e40, "x": 1, "y": 2},
      {"frame": 1, "type": "mouse_down", "button": -3000000000},
      {"frame": 1, "type": "touch_move", "finger": 1, "x": 1e300, "y": 2},
      {"frame": 1, "type": "gamepad_axis", "axis": "leftx", "value": -1e39},
      {"frame": 1, "type": "touch_up", "finger": 2, "x": 3, "y": 4}]})",
                                          errors);
  EXPECT_THAT(errors, testing::ElementsAre("/events/0: \"finger\" is out of range",
                                           "/events/1: \"button\" is out of range",
                                           "/events/2: \"x\" is out of range",
                                           "/events/3: \"value\" is out of range"));
  const std::vector<InputEvent> due = script.take_due(1, 0);
  ASSERT_EQ(due.size(), 1u) << "the sound event still plays";
  EXPECT_EQ(due[0].finger, 2);
}

TEST(InputScript, ALongRecordingReplaysEveryEventOnceInOrder) {
  // 300 game seconds of a busy recording: three events a frame at 60 frames a second. Copying
  // what is left on every frame made this take minutes; one pass takes milliseconds.
  constexpr long long kFrames = 18000;
  InputScript script;
  for (long long f = 1; f <= kFrames; ++f) {
    for (int k = 0; k < 3; ++k)
      script.add(at_frame(f, std::to_string(f * 3 + k)));
  }
  long long expected = 3;
  for (long long f = 1; f <= kFrames; ++f) {
    const std::vector<InputEvent> due = script.take_due(f, static_cast<double>(f) / 60.0);
    ASSERT_EQ(due.size(), 3u) << "frame " << f;
    for (const InputEvent& e : due)
      ASSERT_EQ(e.key, std::to_string(expected++));
  }
  EXPECT_TRUE(script.empty());
}

}  // namespace
