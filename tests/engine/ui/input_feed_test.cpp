// The input layer's touches and mouse reach the widgets: scripted input (as tests and bots
// replay it) presses buttons and drags sliders through the UI's pointer feed.

#include <gmock/gmock.h>

#include <vector>

#include "engine/input/input_system.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_slider.h"
#include "engine/ui/ui_test_fixture.h"

namespace {

using engine::InputEventType;
using engine::Vec2;
using ui_testing::canvas_json;
using ui_testing::UiTest;

// A button at x 100..300, y 100..200 and a slider whose track spans x 100..500 at y 400..420
// (the canvas is 800x600 at scale 1), with a recorder that takes what the button misses.
const char* kWidgets = R"(
  {"name": "Button", "components": [
     {"type": "UiRect", "fields": {"anchor_min": [0, 0], "anchor_max": [0, 0], "pivot": [0, 0],
                                   "size_delta": [200, 100], "anchored_position": [100, 100]}},
     {"type": "UiImage"}, {"type": "UiButton"}]},
  {"name": "Slider", "components": [
     {"type": "UiRect", "fields": {"anchor_min": [0, 0], "anchor_max": [0, 0], "pivot": [0, 0],
                                   "size_delta": [400, 20], "anchored_position": [100, 400]}},
     {"type": "UiImage"},
     {"type": "UiSlider", "fields": {"handle_rect": {"ref": "Handle"}}}],
   "children": [
     {"name": "Handle", "components": [{"type": "UiRect", "fields": {
        "anchor_min": [0, 0], "anchor_max": [0, 1], "size_delta": [20, 0]}}]}]})";

struct Scripted {
  // The frame in which the event is played, counted in steps from the start of the engine: an
  // event at frame 2 has taken effect after step(2).
  long long frame;
  InputEventType type;
  Vec2 position;
  int finger = 1;  // touches; mouse events use button 0
};

class InputFeedTest : public UiTest {
 protected:
  // Builds the setup most tests use. Tests that replace the engine must repeat all three steps,
  // because the input system, the widgets and the subscription go with the old world.
  InputFeedTest() {
    input_ = &engine::install_input(world());
    load(canvas_json(kWidgets));
    get<engine::UiButton>("Canvas/Button").clicked.subscribe([this] { ++clicks_; });
  }

  // Only queues the events; nothing reaches the widgets until step() arrives at their frames.
  // Tests therefore script first and step afterwards.
  void script(const std::vector<Scripted>& events) {
    for (const Scripted& s : events) {
      engine::InputEvent e;
      e.type = s.type;
      e.position = s.position;
      // Finger and button are filled in for every event, whatever its type, so a mouse event also
      // carries the default finger of 1.
      e.finger = s.finger;
      e.button = 0;
      input_->add_event({s.frame, {}, e});
    }
  }
  // Looked up on each call and not kept, so it stays right after a test has loaded its widgets
  // anew.
  engine::UiSlider& slider() { return get<engine::UiSlider>("Canvas/Slider"); }

  // Does not own the system, which belongs to the world. It has to be set again after reset() or
  // make_engine().
  engine::InputSystem* input_ = nullptr;
  int clicks_ = 0;
};

TEST_F(InputFeedTest, AScriptedTapClicksTheButtonOnceInTheFrameOfTheRelease) {
  struct Case {
    const char* what;
    std::vector<Scripted> events;
  };
  const Case cases[] = {
      {"a touch",
       {{2, InputEventType::kTouchDown, {150, 150}}, {4, InputEventType::kTouchUp, {150, 150}}}},
      {"the mouse, playing finger 0",
       {{2, InputEventType::kMouseDown, {150, 150}}, {4, InputEventType::kMouseUp, {150, 150}}}},
      {"a touch that wanders inside the button",
       {{2, InputEventType::kTouchDown, {110, 110}},
        {3, InputEventType::kTouchMove, {115, 112}},
        {4, InputEventType::kTouchUp, {116, 113}}}},
  };
  for (const Case& c : cases) {
    // Starts each case at frame 0 with no press left over, which also discards what the
    // constructor set up; hence the repeated installation, loading and subscription.
    reset({800, 600});
    input_ = &engine::install_input(world());
    load(canvas_json(kWidgets));
    clicks_ = 0;
    get<engine::UiButton>("Canvas/Button").clicked.subscribe([this] { ++clicks_; });
    script(c.events);
    // Frame 3 lies between the press at 2 and the release at 4, so the button must be held but not
    // yet clicked. The single step below reaches frame 4.
    step(3);
    EXPECT_EQ(clicks_, 0) << c.what << ": still held";
    EXPECT_TRUE(get<engine::UiButton>("Canvas/Button").is_pressed()) << c.what;
    step();
    EXPECT_EQ(clicks_, 1) << c.what << ": clicked in the frame it was released";
    // Ten further frames would reveal a click that is raised again after the release.
    step(10);
    EXPECT_EQ(clicks_, 1) << c.what << ": and only once";
    EXPECT_FALSE(get<engine::UiButton>("Canvas/Button").is_pressed()) << c.what;
  }
}

TEST_F(InputFeedTest, ATouchPressedAndReleasedWithinOneFrameStillClicksOnce) {
  // Both events fall in frame 2. Reading only whether the finger is down at the end of the frame
  // would miss this tap, so the events themselves must be passed on in order.
  script({{2, InputEventType::kTouchDown, {150, 150}}, {2, InputEventType::kTouchUp, {150, 150}}});
  step(5);
  EXPECT_EQ(clicks_, 1);
}

TEST_F(InputFeedTest, ACancelledTouchOrOneReleasedElsewhereDoesNotClick) {
  // Two attempts in one script: finger 1 is cancelled over the button, and finger 2 is lifted at x
  // 600, well beyond the button's right edge at 300.
  script({{2, InputEventType::kTouchDown, {150, 150}},
          {4, InputEventType::kTouchCancel, {150, 150}},
          {6, InputEventType::kTouchDown, {150, 150}, 2},
          {8, InputEventType::kTouchUp, {600, 150}, 2}});
  // The steps stop at frame 3, with finger 1 down, then at 7, with finger 2 down, then at 10,
  // after both have ended. The checks in between prove that the missing clicks are not due to
  // touches that never arrived.
  step(3);
  EXPECT_TRUE(get<engine::UiButton>("Canvas/Button").is_pressed()) << "the touch reached it";
  step(4);
  EXPECT_TRUE(get<engine::UiButton>("Canvas/Button").is_pressed()) << "the second touch too";
  step(3);
  EXPECT_EQ(clicks_, 0);
  EXPECT_FALSE(get<engine::UiButton>("Canvas/Button").is_pressed());
  // The UI's pointer ids are the finger numbers of the script. Neither may stay down, whether it
  // ended by a cancel or by a release elsewhere.
  EXPECT_FALSE(ui().is_pointer_down(1));
  EXPECT_FALSE(ui().is_pointer_down(2));
}

TEST_F(InputFeedTest, AScriptedDragMovesTheSliderWhileTheFingerMoves) {
  // The finger goes down at the left end of the track, then moves 50 units per frame from frame 3
  // to frame 8, ending at x 400.
  std::vector<Scripted> events = {{2, InputEventType::kTouchDown, {100, 410}}};
  for (int i = 1; i <= 6; ++i)
    events.push_back({2 + i, InputEventType::kTouchMove, {100 + 50.0f * i, 410}});
  events.push_back({9, InputEventType::kTouchUp, {400, 410}});
  script(events);
  step(2);
  EXPECT_FLOAT_EQ(slider().value, 0.0f);
  step(3);  // frame 5: the finger is at x 250
  // The track starts at 100 and is 400 long, so x 250 gives (250 - 100) / 400 = 0.375, while the
  // finger is still down.
  EXPECT_NEAR(slider().value, 0.375f, 1e-4);
  step(5);
  // Frame 10 is past the release at x 400, and the value stays at (400 - 100) / 400 = 0.75.
  EXPECT_NEAR(slider().value, 0.75f, 1e-4);
  EXPECT_EQ(clicks_, 0);
}

TEST_F(InputFeedTest, TwoFingersWorkTheSliderAndTheButtonAtOnce) {
  // The button's press and release fall inside the slider's drag, so each finger must keep its own
  // target. Finger 1 ends at x 300, which gives (300 - 100) / 400 = 0.5.
  script({{2, InputEventType::kTouchDown, {100, 410}, 1},
          {3, InputEventType::kTouchDown, {150, 150}, 2},
          {4, InputEventType::kTouchMove, {300, 410}, 1},
          {5, InputEventType::kTouchUp, {150, 150}, 2},
          {6, InputEventType::kTouchUp, {300, 410}, 1}});
  step(8);
  EXPECT_EQ(clicks_, 1);
  EXPECT_NEAR(slider().value, 0.5f, 1e-4);
}

TEST_F(InputFeedTest, InputIsLeftAloneWhenTheUiIsToldNotToReadIt) {
  engine::UiOptions options;
  options.screen_size = {800, 600};
  // Named by its full path because the engine below is made with an empty asset folder.
  options.fonts_config = game_assets() / "config" / "fonts.json";
  // The option under test: the input system still plays the script, but the UI must not take
  // pointers from it.
  options.read_input = false;
  make_engine({});
  engine::UiSystem& ui = engine::install_ui(world(), options);
  // The pointer set by the constructor belongs to the engine just replaced, so it is renewed
  // before script() uses it.
  input_ = &engine::install_input(world());
  load(canvas_json(kWidgets));
  get<engine::UiButton>("Canvas/Button").clicked.subscribe([this] { ++clicks_; });
  script({{2, InputEventType::kTouchDown, {150, 150}}, {4, InputEventType::kTouchUp, {150, 150}}});
  // Six frames go past the scripted release at 4, so a click from the script would have shown by
  // now.
  step(6);
  EXPECT_EQ(clicks_, 0);
  // The direct feed still works.
  ui.pointer_down(0, {150, 150});
  ui.pointer_up(0, {150, 150});
  step();
  EXPECT_EQ(clicks_, 1);
}

}  // namespace
