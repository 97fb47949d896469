// The UI as the game runs it: installed with the game's systems, sized by the screen, pressed
// by scripted input in headless runs (as bots do), drawing lists without a window.

#include <gmock/gmock.h>

#include "engine/input/input_system.h"
#include "engine/render/screen.h"
#include "engine/ui/ui_scrollbar.h"
#include "engine/ui/ui_slider.h"
#include "engine/ui/ui_system.h"
#include "support/world_fixture.h"

namespace {

class UiScenario : public testing_support::WorldTest {
 protected:
  UiScenario() {
    make_engine(game_assets());
    install_game_systems();
  }
  engine::UiSystem& ui() { return *world().system<engine::UiSystem>(); }
};

TEST_F(UiScenario, TheGameSystemsBringAUiSizedAndResizedByTheScreen) {
  ASSERT_NE(world().system<engine::UiSystem>(), nullptr);
  const engine::Screen& screen = engine::Screen::of(world());
  EXPECT_EQ(ui().screen_size(),
            engine::Vec2(static_cast<float>(screen.width()), static_cast<float>(screen.height())));
  engine::Screen::of(world()).set_size(1024, 600);
  step();
  EXPECT_EQ(ui().screen_size(), engine::Vec2(1024, 600));
  EXPECT_EQ(ui().draw_list().screen_size, engine::Vec2(1024, 600));
}

TEST_F(UiScenario, AScriptedBotPressesTheDemoButtonsAndDragsItsSlider) {
  ASSERT_TRUE(world().load_scene("ui_demo"));
  // RESET at (150, 516), then a drag along the slider's track from its start to its middle.
  ASSERT_TRUE(world().system<engine::InputSystem>()->add_script_text(R"({"events": [
      {"frame": 3, "type": "touch_down", "finger": 1, "x": 150, "y": 516},
      {"frame": 5, "type": "touch_up", "finger": 1, "x": 150, "y": 516},
      {"frame": 8, "type": "mouse_down", "button": 0, "x": 50, "y": 338},
      {"frame": 9, "type": "mouse_move", "x": 100, "y": 338},
      {"frame": 10, "type": "mouse_move", "x": 150, "y": 338},
      {"frame": 11, "type": "mouse_up", "button": 0, "x": 150, "y": 338}]})"));
  const auto* slider = world().find("DemoCanvas/Buttons/Slider")->get_component<engine::UiSlider>();
  const auto* bar = world().find("DemoCanvas/List/Scrollbar")->get_component<engine::UiScrollbar>();
  step(4);
  EXPECT_FLOAT_EQ(slider->value, 1.0f) << "RESET is still held";
  step();
  EXPECT_FLOAT_EQ(slider->value, 0.0f) << "RESET clicked";
  EXPECT_FLOAT_EQ(bar->value, 0.0f) << "and the list followed";
  step(6);
  EXPECT_NEAR(slider->value, 0.5f, 0.01f) << "dragged to the middle of the track";
  EXPECT_NEAR(bar->value, 0.5f, 0.01f);
  // Headless: nothing is drawn, but the frame's list is built.
  ASSERT_FALSE(ui().draw_list().canvases.empty());
  EXPECT_GT(ui().draw_list().canvases[0].indices.size(), 100u);
}

}  // namespace
