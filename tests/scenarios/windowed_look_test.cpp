// The finished game's look in a real window on a private X server: the main menu over its
// street at a landscape and an upright phone's size, the HUD in a fight and the win panel.
// Each picture must be a picture (many colours, neither black nor one colour) with the
// screen's key widget drawn where the layout put it; each is saved next to the test as
// look_<screen>.png for a person to look at.

#include <gmock/gmock.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>

#include "engine/core/image.h"
#include "engine/platform/preferences.h"
#include "engine/render/image.h"
#include "engine/render/render_system.h"
#include "engine/ui/ui_rect.h"
#include "level/ingame_gui.h"
#include "level_scene_fixture.h"
#include "support/case_names.h"
#include "support/xvfb_server.h"

// The GL driver keeps allocations for the life of the process that leak checking cannot
// attribute; the render code itself is leak-checked headless.
extern "C" const char* __asan_default_options() {
  return "detect_leaks=0";
}

namespace {

struct Size {
  int width, height;
};

class WindowedLook : public testing_support::LevelScene {
 protected:
  static void SetUpTestSuite() {
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    server_ = new testing_support::XvfbServer(1920, 1280);
  }
  static void TearDownTestSuite() {
    delete server_;
    server_ = nullptr;
  }

  // A fresh engine with the game's services in a window of this size.
  void OpenWindow(Size size, uint64_t seed = 11) {
    ASSERT_TRUE(server_->running()) << "Xvfb did not start; install the xvfb package";
    make_engine(game_assets(), 1.0 / 60.0, seed);
    game::GameSystemsOptions options;
    options.windowed = true;
    options.window_width = size.width;
    options.window_height = size.height;
    install_game_systems(options);
    render_ = world().system<engine::RenderSystem>();
    ASSERT_TRUE(render_ && render_->has_window());
    // A player who has chosen a language: the menu opens on its main panel.
    engine::preferences(world()).set_int("language_selected", 1);
  }

  engine::Image Capture(const std::string& name) {
    engine::Image image = render_->capture_frame();
    engine::write_png(image, std::filesystem::current_path() / ("look_" + name + ".png"));
    return image;
  }

  // A point of a widget in the captured picture, as fractions of its rectangle from its
  // bottom left (the middle by default; a button's lower part is clear of its caption).
  static engine::Color At(const engine::Image& image, const engine::SceneObject& widget,
                          float fx = 0.5f, float fy = 0.5f) {
    const engine::Rect2D r = widget.get_component<engine::UiRect>()->screen_rect();
    const float x = r.min.x + r.width() * fx, y = r.min.y + r.height() * fy;
    return image.pixel(static_cast<int>(x), image.height - 1 - static_cast<int>(y));
  }

  engine::RenderSystem* render_ = nullptr;
  static testing_support::XvfbServer* server_;
};
testing_support::XvfbServer* WindowedLook::server_ = nullptr;

// Many colours, light enough, no colour over half the screen: a scene was drawn and the UI
// over it, not a cleared or a flat frame.
void ExpectAPicture(const engine::Image& image, const std::string& what) {
  ASSERT_FALSE(image.empty()) << what;
  std::map<uint32_t, int> colours;
  double light = 0;
  for (size_t i = 0; i + 3 < image.rgba.size(); i += 4) {
    const uint32_t r = image.rgba[i], g = image.rgba[i + 1], b = image.rgba[i + 2];
    ++colours[(r >> 3) << 10 | (g >> 3) << 5 | (b >> 3)];
    light += (r + g + b) / (3.0 * 255.0);
  }
  const double pixels = static_cast<double>(image.width) * image.height;
  int most = 0;
  for (const auto& [colour, count] : colours)
    most = std::max(most, count);
  EXPECT_GE(colours.size(), 300u) << what << ": a few flat colours only";
  EXPECT_GT(light / pixels, 0.08) << what << ": all but black";
  EXPECT_LT(most / pixels, 0.5) << what << ": one colour covers half the screen";
}

bool Orange(engine::Color c) {
  return c.r > 0.7f && c.g > 0.25f && c.g < 0.65f && c.b < 0.3f;
}

class MenuLook : public WindowedLook, public ::testing::WithParamInterface<Size> {};

TEST_P(MenuLook, TheMainMenuLiesOverItsStreetWithThePlayButtonInFront) {
  const Size size = GetParam();
  OpenWindow(size);
  ASSERT_TRUE(world().load_scene("main_menu"));
  step(60);  // past the fade from black and the panel's own
  const engine::Image image =
      Capture("main_menu_" + std::to_string(size.width) + "x" + std::to_string(size.height));
  ASSERT_EQ(image.width, size.width);
  ExpectAPicture(image, "the main menu");
  const engine::Color play = At(image, Find("Menu/MainPanel/PlayButton"), 0.5f, 0.2f);
  EXPECT_TRUE(Orange(play)) << "PLAY is drawn where it lies: " << play.r << " " << play.g << " "
                            << play.b;
  EXPECT_TRUE(Find("FighterStand/Fighter1").active_in_hierarchy())
      << "the chosen fighter stands in the street";
}

INSTANTIATE_TEST_SUITE_P(Sizes, MenuLook, ::testing::Values(Size{1280, 720}, Size{720, 1280}),
                         [](const auto& case_info) {
                           return std::to_string(case_info.param.width) + "x" +
                                  std::to_string(case_info.param.height);
                         });

TEST_F(WindowedLook, TheHudOfAFightAndThePanelOfAWin) {
  OpenWindow({1280, 720});
  game::game_data::Instance(world()).level_no = 2;
  ASSERT_TRUE(world().load_scene("1"));
  step();
  TapToStart();
  step(90);
  const engine::Image fight = Capture("hud_fight");
  ExpectAPicture(fight, "the HUD in a fight");
  const engine::Color health = At(fight, Find("HUD/IngamePanel/HealthBar/Fill"));
  EXPECT_GT(health.r, 0.6f) << "the health bar is drawn, full and red";
  EXPECT_LT(health.g, 0.35f);

  for (int frame = 0; frame < 60 * 40 && !Gui().game_ended_bool; ++frame) {
    step();
    if (frame % 30 != 29) continue;
    if (const std::vector<game::EnemyAI*> alive = Alive(); !alive.empty())
      Kill(alive.front()->object());
  }
  ASSERT_TRUE(Gui().game_ended_bool);
  ASSERT_TRUE(Gui().game_status) << "a win";
  step(120);  // the fade to black, then the panel grows in
  ASSERT_TRUE(Shown("HUD/SuccessPanel"));
  const engine::Image win = Capture("win_panel");
  ExpectAPicture(win, "the win panel");
  const engine::Color medal = At(win, Find("HUD/SuccessPanel/Card/Trophy"));
  EXPECT_GT(medal.r, 0.3f) << "the trophy's medal is drawn: gold around a dark trophy";
  const engine::Color next = At(win, Find("HUD/SuccessPanel/Card/Inside/NextButton"), 0.5f, 0.2f);
  EXPECT_GT(next.g, next.r) << "NEXT is green";
}

}  // namespace
