// The loading panel: the target scene loads behind the bar, the bar lingers at 99% and the
// scene switches; a scene that cannot load leaves the player where they were.

#include <gtest/gtest.h>

#include "engine/platform/scene_loader.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"
#include "level/loading_text.h"
#include "support/world_fixture.h"

namespace {

using game::loading_text;

class LoadingTextTest : public testing_support::WorldTest {
 protected:
  LoadingTextTest() {
    make_engine(game_assets());
    install_game_systems();
    // Small slices, so the load takes several frames as a large scene would on a phone.
    engine::scene_loader(world()).set_bytes_per_frame(8 * 1024);
    EXPECT_TRUE(world().load_scene("knockdown_preview"));
    menu_ = &world().create_object("menu");
    engine::SceneObject& panel = world().create_object("loading panel");
    panel.set_active(false);
    panel_ = &panel.add_component<loading_text>();
    panel_->objs = {menu_};
    panel_->loading_bar = &world().create_object("bar").add_component<engine::UiImage>();
    panel_->percentage_loaded = &world().create_object("percent").add_component<engine::UiText>();
    panel.set_active(true);
  }

  engine::SceneObject* menu_ = nullptr;
  loading_text* panel_ = nullptr;
};

TEST_F(LoadingTextTest, TheBarFillsLingersAtNinetyNineAndTheSceneSwitches) {
  EXPECT_FALSE(menu_->active_self());  // hidden while the panel shows
  panel_->start_loading("sandbox");
  std::vector<std::string> shown;
  int frames_at_99 = 0;
  for (int frame = 0; frame < 400 && world().active_scene_name() != "sandbox"; ++frame) {
    step();
    if (world().active_scene_name() == "sandbox") break;
    const std::string text = panel_->percentage_loaded->get_text();
    if (shown.empty() || shown.back() != text) shown.push_back(text);
    frames_at_99 += text == "99%";
  }
  ASSERT_EQ(world().active_scene_name(), "sandbox");
  ASSERT_GE(shown.size(), 3u);
  EXPECT_NE(shown.front(), "99%");  // the progress was shown on the way
  EXPECT_EQ(shown.back(), "100%");
  EXPECT_EQ(frames_at_99, loading_text::kHoldFrames);
  EXPECT_NE(world().find_with_tag("Player"), nullptr);
}

TEST_F(LoadingTextTest, ASceneThatCannotLoadGivesThePanelBack) {
  panel_->start_loading("no_such_scene");
  step(3);
  EXPECT_EQ(world().active_scene_name(), "knockdown_preview");
  EXPECT_FALSE(panel_->object().active_self());
  EXPECT_TRUE(menu_->active_self());
  EXPECT_TRUE(log().contains("loading_text:"));
}

TEST_F(LoadingTextTest, ARestartLoadsTheRunningSceneAgain) {
  world().create_object("left behind");
  panel_->start_loading_loaded();
  for (int frame = 0; frame < 400 && !panel_->loaded; ++frame)
    step();
  step();
  EXPECT_EQ(world().active_scene_name(), "knockdown_preview");
  EXPECT_EQ(world().find("left behind"), nullptr);  // a fresh copy of the scene
}

}  // namespace
