// Menus by keyboard and gamepad: the focus moves between the buttons a touch could reach, the
// ring shows it, Enter and the gamepad's A press, Escape and B press the panel's cancel button,
// and the fight's own buttons never take the focus.

#include <gmock/gmock.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/input/input_system.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_navigation.h"
#include "engine/ui/ui_test_fixture.h"

namespace {

using engine::NavigationMove;
using ui_testing::canvas_json;
using ui_testing::UiTest;

// A button of 100 x 60 with its lower-left corner at (x, y), recording its clicks.
std::string Button(const std::string& name, int x, int y, const std::string& extra = "") {
  // `extra` is pasted between the braces of the UiButton fields, so it must be bare JSON members
  // such as "cancel": true, without braces; left empty it gives an empty object. The name goes in
  // unescaped and also becomes the object's path, so it should hold no quotes or slashes.
  return R"({"name": ")" + name + R"(", "components": [
     {"type": "UiRect", "fields": {"anchor_min": [0, 0], "anchor_max": [0, 0], "pivot": [0, 0],
                                   "size_delta": [100, 60], "anchored_position": [)" +
         std::to_string(x) + ", " + std::to_string(y) + R"(]}},
     {"type": "UiImage"}, {"type": "UiButton", "fields": {)" +
         extra + "}}]}";
}

// The event is stamped with the frame it belongs to, so a press and its release can both be queued
// in advance and still arrive in different frames.
engine::ScriptedEvent KeyEvent(long long frame, engine::InputEventType type,
                               const std::string& key) {
  engine::ScriptedEvent e;
  e.frame = frame;
  e.event.type = type;
  e.event.key = key;
  return e;
}

// The names become part of the generated test names, where GoogleTest accepts only letters, digits
// and underscores. kPrevious leaves the switch to share the final return, which also ends the
// function for a value outside the enum.
const char* MoveName(NavigationMove move) {
  switch (move) {
    case NavigationMove::kUp:
      return "Up";
    case NavigationMove::kDown:
      return "Down";
    case NavigationMove::kLeft:
      return "Left";
    case NavigationMove::kRight:
      return "Right";
    case NavigationMove::kNext:
      return "Next";
    case NavigationMove::kPrevious:
      break;
  }
  return "Previous";
}

// Three buttons in a row near the top, one below the middle one, a fight button that keys
// must not reach, a cancel button, and a panel (shown on demand) that covers the row.
class NavigationTest : public UiTest {
 protected:
  NavigationTest() {
    engine::install_input(world());
    load(canvas_json(Button("Left", 100, 400) + "," + Button("Middle", 350, 400) + "," +
                     Button("Right", 600, 400) + "," + Button("Below", 350, 200) + "," +
                     Button("Punch", 650, 50, R"("navigable": false)") + "," +
                     Button("Back", 20, 520, R"("cancel": true)") + "," +
                     R"({"name": "Panel", "components": [
                          {"type": "UiRect", "fields": {"anchor_min": [0, 0.5],
                             "anchor_max": [1, 1]}}, {"type": "UiImage"}],
                        "children": [)" +
                     Button("Close", 350, 100, R"("cancel": true)") + "]}"));
    // The panel has to be active while Close is wired up and is switched off afterwards. The
    // lambda copies only the pointer `name`, which stays valid because it points at a string
    // literal. Close needs its own path, being the one button that is not a direct child of the
    // canvas.
    for (const char* name : {"Left", "Middle", "Right", "Below", "Punch", "Back", "Close"}) {
      const std::string path =
          std::string(name) == "Close" ? "Canvas/Panel/Close" : std::string("Canvas/") + name;
      get<engine::UiButton>(path).clicked.subscribe([this, name] { clicks_.push_back(name); });
    }
    panel_ = &at("Canvas/Panel");
    panel_->set_active(false);  // shown on demand
    step();
  }

  engine::UiNavigation& nav() { return *world().system<engine::UiNavigation>(); }
  // No focus reads as an empty string, so tests can compare names without handling a null button.
  std::string Focused() {
    const engine::UiButton* b = nav().focused();
    return b ? b->object().name() : "";
  }
  // One key pressed and let go, a frame each.
  void Press(const std::string& key) {
    // The key goes down in the coming frame and up in the one after: with a frame count of 7 that
    // is frames 8 and 9, and step(2) runs just those. The count is read at each call because
    // earlier presses have moved it on.
    const auto frame = static_cast<long long>(world().time().frame_count()) + 1;
    auto* input = world().system<engine::InputSystem>();
    input->add_event(KeyEvent(frame, engine::InputEventType::kKeyDown, key));
    input->add_event(KeyEvent(frame + 1, engine::InputEventType::kKeyUp, key));
    step(2);
  }
  // The ring may not exist yet or may exist but be hidden, and both count as not shown.
  bool RingShown() {
    const engine::SceneObject* ring = world().find("FocusRing");
    return ring && ring->active_in_hierarchy();
  }

  // A finger down and up through the input layer, as the desktop or a phone sends it.
  void Touch(engine::Vec2 p) {
    const auto frame = static_cast<long long>(world().time().frame_count()) + 1;
    auto* input = world().system<engine::InputSystem>();
    // Down and up fall in consecutive frames, as with a key. The same finger number on both makes
    // the second event the release of the first, and step(3) runs one frame more than the two
    // events need.
    for (auto [type, at_frame] : {std::pair{engine::InputEventType::kTouchDown, frame},
                                  std::pair{engine::InputEventType::kTouchUp, frame + 1}}) {
      engine::ScriptedEvent e;
      e.frame = at_frame;
      e.event.type = type;
      e.event.finger = 1;
      e.event.position = p;
      input->add_event(e);
    }
    step(3);
  }

  engine::SceneObject* panel_ = nullptr;
  // Names are added in click order and no test clears the list, so later expectations in a test
  // repeat the earlier clicks.
  std::vector<std::string> clicks_;
};

// Reading order runs from the top down and then left to right: Back at height 520, the row at 400,
// Below at 200. The panel is anchored to the upper half of the canvas, so once shown it takes Back
// and the row out of reach, while Below stays uncovered and follows the panel's own Close.
TEST_F(NavigationTest, OnlyButtonsATouchCouldReachAndThatAreNavigableTakeTheFocus) {
  std::vector<std::string> names;
  for (engine::UiButton* b : nav().focusable_buttons())
    names.push_back(b->object().name());
  EXPECT_THAT(names, ::testing::ElementsAre("Back", "Left", "Middle", "Right", "Below"))
      << "reading order, and never the fight's Punch";
  panel_->set_active(true);
  step();
  names.clear();
  for (engine::UiButton* b : nav().focusable_buttons())
    names.push_back(b->object().name());
  EXPECT_THAT(names, ::testing::ElementsAre("Close", "Below"))
      << "the panel covers the row and the back button";
}

// `from` is looked up directly under the canvas, so Close, which hangs under the panel, cannot
// start a case.
struct MoveCase {
  const char* from;
  NavigationMove move;
  const char* to;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// MoveCase; without it a failing case would print the struct as raw bytes.
void PrintTo(const MoveCase& c, std::ostream* os) {
  *os << c.from << " " << MoveName(c.move) << " to " << c.to;
}

class NavigationMoves : public NavigationTest, public ::testing::WithParamInterface<MoveCase> {};

TEST_P(NavigationMoves, GoToTheNearestButtonThatWay) {
  // The focus is set and moved by direct calls, without key events, so a failure here points at
  // the choice of neighbour and not at the input.
  nav().focus(&get<engine::UiButton>(std::string("Canvas/") + GetParam().from));
  nav().move(GetParam().move);
  EXPECT_EQ(Focused(), GetParam().to);
}

// Distance decides when no button lies straight ahead. Going left from Below, whose middle is
// (400, 230), Left at (150, 430) is nearer than Back at (70, 550). Next and Previous follow
// reading order instead, so they wrap between Below, the last, and Back, the first. The generated
// names, such as LeftRight, must be unique, so a button and a move may be paired only once.
INSTANTIATE_TEST_SUITE_P(
    Table, NavigationMoves,
    ::testing::Values(MoveCase{"Left", NavigationMove::kRight, "Middle"},
                      MoveCase{"Middle", NavigationMove::kRight, "Right"},
                      MoveCase{"Right", NavigationMove::kRight, "Right"},  // nothing further
                      MoveCase{"Middle", NavigationMove::kDown, "Below"},
                      MoveCase{"Below", NavigationMove::kUp, "Middle"},
                      MoveCase{"Below", NavigationMove::kLeft, "Left"},
                      MoveCase{"Left", NavigationMove::kUp, "Back"},
                      MoveCase{"Below", NavigationMove::kNext, "Back"},  // Tab wraps
                      MoveCase{"Back", NavigationMove::kPrevious, "Below"}),
    [](const auto& c) { return std::string(c.param.from) + MoveName(c.param.move); });

TEST_F(NavigationTest, ArrowsShowTheRingEnterPressesATouchHidesIt) {
  EXPECT_FALSE(RingShown());
  Press("right");
  EXPECT_EQ(Focused(), "Back") << "the first key focuses the first button";
  EXPECT_TRUE(RingShown());
  // From Back the focus goes down to Left, the nearest button below, and then right to Middle. The
  // very first key only set the focus, which is why three presses make two moves.
  Press("down");
  Press("right");
  EXPECT_EQ(Focused(), "Middle");
  // The ring is a child of the focused button, so its parent tells where it is.
  EXPECT_EQ(world().find("FocusRing")->parent()->name(), "Middle") << "the ring is on it";
  Press("return");
  EXPECT_THAT(clicks_, ::testing::ElementsAre("Middle"));
  Touch({100, 100});  // a touch on nothing
  EXPECT_EQ(Focused(), "");
  EXPECT_FALSE(RingShown());
}

TEST_F(NavigationTest, EscapePressesTheTopPanelsCancelButton) {
  Press("escape");
  EXPECT_THAT(clicks_, ::testing::ElementsAre("Back"));
  // Both cancel buttons are active now, and the one that can still be reached gets the key. The
  // frame in between lets the shown panel take its place before the key arrives.
  panel_->set_active(true);
  step();
  Press("escape");
  EXPECT_THAT(clicks_, ::testing::ElementsAre("Back", "Close")) << "the back button is covered";
}

TEST_F(NavigationTest, AFocusedButtonThatGoesAwayLetsGoOfTheFocus) {
  nav().focus(&get<engine::UiButton>("Canvas/Middle"));
  panel_->set_active(true);
  step();
  EXPECT_EQ(Focused(), "");
  // With the focus gone, Enter has no button to press. Close and Below are both within reach, so
  // it focuses the first in reading order and clicks nothing.
  Press("return");
  EXPECT_TRUE(clicks_.empty()) << "Enter with two buttons reachable only focuses";
  EXPECT_EQ(Focused(), "Close");
}

TEST_F(NavigationTest, EnterWithASingleReachableButtonPressesIt) {
  // A tap-to-start panel over everything leaves one button to press.
  load(R"({"objects": [{"name": "Cover", "components": [
      {"type": "Canvas", "fields": {"sort_order": 5}}, {"type": "UiRect"}],
    "children": [{"name": "Start", "components": [
      {"type": "UiRect", "fields": {"anchor_min": [0, 0], "anchor_max": [1, 1]}},
      {"type": "UiImage"}, {"type": "UiButton"}]}]}]})");
  // This button is loaded after the fixture's constructor subscribed its own, so its clicks do not
  // reach clicks_ and need their own counter.
  int starts = 0;
  get<engine::UiButton>("Cover/Start").clicked.subscribe([&] { ++starts; });
  step();
  // The case depends on exactly one button being within reach; with two, Enter would only set the
  // focus and the count below would fail for another reason.
  ASSERT_EQ(nav().focusable_buttons().size(), 1u);
  Press("return");
  EXPECT_EQ(starts, 1);
  EXPECT_TRUE(clicks_.empty()) << "none of the covered buttons";
}

TEST_F(NavigationTest, TheGamepadMovesPressesAndCancels) {
  auto* input = world().system<engine::InputSystem>();
  // One event is sent and one frame run per call, so a press and its release need two calls and
  // fall in consecutive frames.
  auto pad = [&](engine::InputEventType type, const char* button) {
    const auto frame = static_cast<long long>(world().time().frame_count()) + 1;
    engine::ScriptedEvent e;
    e.frame = frame;
    e.event.type = type;
    e.event.control = button;
    input->add_event(e);
    step();
  };
  pad(engine::InputEventType::kGamepadConnected, "");
  pad(engine::InputEventType::kGamepadButtonDown, "a");
  pad(engine::InputEventType::kGamepadButtonUp, "a");
  EXPECT_TRUE(clicks_.empty()) << "A presses only a focused button: it jumps in a fight";
  // As with the arrow keys, the first direction only gives the focus to the first button. That
  // makes the next A a press of Back, which the same button did not cause before.
  pad(engine::InputEventType::kGamepadButtonDown, "dpdown");
  pad(engine::InputEventType::kGamepadButtonUp, "dpdown");
  EXPECT_EQ(Focused(), "Back");
  pad(engine::InputEventType::kGamepadButtonDown, "a");
  pad(engine::InputEventType::kGamepadButtonUp, "a");
  // B and Start reach Back as the cancel button, not through the focus, so Back collects three
  // clicks in three ways.
  pad(engine::InputEventType::kGamepadButtonDown, "b");
  pad(engine::InputEventType::kGamepadButtonUp, "b");
  EXPECT_THAT(clicks_, ::testing::ElementsAre("Back", "Back"));
  pad(engine::InputEventType::kGamepadButtonDown, "start");
  pad(engine::InputEventType::kGamepadButtonUp, "start");
  EXPECT_THAT(clicks_, ::testing::ElementsAre("Back", "Back", "Back"));
}

TEST_F(NavigationTest, TheGamepadsBLeavesTheFightsCancelButtonAlone) {
  // The pause button is the fight's: B guards there; Escape and Start pause.
  load(canvas_json(Button("Pause", 700, 520, R"("cancel": true, "navigable": false)"), 3, "Hud"));
  int pauses = 0;
  get<engine::UiButton>("Hud/Pause").clicked.subscribe([&] { ++pauses; });
  // With Back switched off and Close inside the hidden panel, Pause is the only cancel button
  // left, so a press that went elsewhere could not be mistaken for a correct result.
  at("Canvas/Back").set_active(false);
  step();
  auto* input = world().system<engine::InputSystem>();
  auto pad = [&](engine::InputEventType type, const char* button) {
    const auto frame = static_cast<long long>(world().time().frame_count()) + 1;
    engine::ScriptedEvent e;
    e.frame = frame;
    e.event.type = type;
    e.event.control = button;
    input->add_event(e);
    step();
  };
  pad(engine::InputEventType::kGamepadConnected, "");
  pad(engine::InputEventType::kGamepadButtonDown, "b");
  pad(engine::InputEventType::kGamepadButtonUp, "b");
  // B is what the `navigable` flag changes here: it pressed Back, which is a cancel button too but
  // can take the focus. Start and Escape disregard the flag, so the count rises to 1 and then 2.
  EXPECT_EQ(pauses, 0);
  pad(engine::InputEventType::kGamepadButtonDown, "start");
  pad(engine::InputEventType::kGamepadButtonUp, "start");
  EXPECT_EQ(pauses, 1);
  Press("escape");
  EXPECT_EQ(pauses, 2);
}

}  // namespace
