// The main menu's level selection on screens of every shape: the grid of all 21 where it fits,
// pages of seven on a phone held sideways (turned by a swipe of the finger or a drag of the
// mouse), and a list down the screen on a tall or narrow one that glides to the newest level,
// settles on a level after a drag and springs back inside its ends.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/anim/animator.h"
#include "engine/input/input_system.h"
#include "engine/platform/preferences.h"
#include "engine/render/screen.h"
#include "engine/ui/ui_fit_switch.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_system.h"
#include "menus/level_next_controller.h"
#include "menus/main_menu_statics.h"
#include "menus/scroll_rect_snap_vertical.h"
#include "menus/set_level_no.h"
#include "support/case_names.h"
#include "support/scene_input.h"
#include "support/world_fixture.h"

namespace {

constexpr const char* kPanel = "Menu/LevelSelectionPanel/";

class LevelLists : public testing_support::WorldTest {
 protected:
  // The menu on a screen of `width` x `height`, opened at the level selection.
  void Open(int width, int height, int levels_unlocked) {
    make_engine(game_assets());
    install_game_systems();
    engine::Screen::of(world()).set_size(width, height);
    auto& prefs = engine::preferences(world());
    prefs.set_int("language_selected", 1);
    prefs.set_int("levels_unlocked", levels_unlocked);
    world().statics<game::MainMenuStatics>().coming_from_inner_scene = true;
    ASSERT_TRUE(world().load_scene("main_menu"));
    step(2);
  }
  engine::SceneObject& Find(const std::string& path) {
    if (engine::SceneObject* found = testing_support::FindPath(world(), path)) return *found;
    ADD_FAILURE() << "no object " << path;
    return world().create_object("missing " + path);
  }
  bool Shown(const std::string& path) { return Find(path).active_in_hierarchy(); }
  engine::Rect2D ScreenRect(const std::string& path) {
    return Find(path).get_component<engine::UiRect>()->screen_rect();
  }
  std::string Presentation() {
    for (const char* p : {"Grid", "Pages", "List"})
      if (Shown(kPanel + std::string(p))) return p;
    return "none";
  }
  float ListY() {
    return Find(std::string(kPanel) + "List/View/Content")
        .get_component<engine::UiRect>()
        ->anchored_position.y;
  }
  // The level's button, or its cover while it is locked, in presentation `view`.
  std::string LevelIn(const std::string& view, int level) {
    const std::string button = view + "Level" + std::to_string(level);
    return Shown(button) ? button : view + "Locked" + std::to_string(level);
  }
  // How far the level's row sits from the middle of the list's view, in screen pixels.
  float OffMiddle(int level) {
    const std::string list = std::string(kPanel) + "List/View";
    return ScreenRect(LevelIn(list + "/Content/", level)).center().y - ScreenRect(list).center().y;
  }
  game::level_next_controller& Pages() {
    return *Find(std::string(kPanel) + "Pages").get_component<game::level_next_controller>();
  }
  // The mouse pressed at `from`, dragged to `to` and let go, a frame each step.
  void MouseDrag(engine::Vec2 from, engine::Vec2 to) {
    auto* input = world().system<engine::InputSystem>();
    const auto at = static_cast<long long>(world().time().frame_count()) + 1;
    auto add = [&](long long frame, engine::InputEventType type, engine::Vec2 p) {
      engine::ScriptedEvent e;
      e.frame = frame;
      e.event.type = type;
      e.event.position = p;
      input->add_event(e);
    };
    add(at, engine::InputEventType::kMouseMove, from);
    add(at + 1, engine::InputEventType::kMouseDown, from);
    for (int i = 1; i <= 4; ++i)
      add(at + 1 + i, engine::InputEventType::kMouseMove, from + (to - from) * (i / 4.0f));
    add(at + 6, engine::InputEventType::kMouseUp, to);
    step(8);
  }
};

struct ShapeCase {
  const char* name;
  int width, height;
  const char* presentation;
};

class LevelListShapes : public LevelLists, public ::testing::WithParamInterface<ShapeCase> {};

TEST_P(LevelListShapes, TheScreenShowsThePresentationThatFitsIt) {
  const ShapeCase& c = GetParam();
  Open(c.width, c.height, 5);
  EXPECT_EQ(Presentation(), c.presentation);
  // What shows lies inside the screen, clear of the heading and of BACK.
  const engine::Rect2D heading = ScreenRect(std::string(kPanel) + "Heading");
  const engine::Rect2D back = ScreenRect(std::string(kPanel) + "BackButton");
  EXPECT_GE(back.min.y, 0);
  EXPECT_LE(heading.max.y, c.height);
  const std::string shown = c.presentation;
  // Every level of the grid, those of a page, the list's view (its rows scroll inside it).
  for (int k = 1; k <= (shown == "Grid" ? 21 : shown == "Pages" ? 7 : 1); ++k) {
    const std::string button =
        shown == "Pages"
            ? kPanel + shown + (k <= 5 ? "/Page/Slot" : "/Page/Cover") + std::to_string(k)
        : shown == "List" ? kPanel + shown + "/View"
                          : LevelIn(kPanel + shown + "/", k);
    const engine::Rect2D r = ScreenRect(button);
    EXPECT_GT(r.min.y, back.max.y) << button << " above BACK";
    EXPECT_LT(r.max.y, heading.min.y) << button << " below the heading";
    EXPECT_GE(r.min.x, 0) << button;
    EXPECT_LE(r.max.x, c.width) << button;
  }
}

INSTANTIATE_TEST_SUITE_P(Screens, LevelListShapes,
                         ::testing::Values(ShapeCase{"desktop 16 to 9", 1280, 720, "Grid"},
                                           ShapeCase{"tablet 4 to 3", 1024, 768, "Grid"},
                                           ShapeCase{"phone sideways 20 to 9", 2400, 1080, "Pages"},
                                           ShapeCase{"phone sideways 18 to 9", 2160, 1080, "Pages"},
                                           ShapeCase{"phone upright", 1080, 2400, "List"},
                                           ShapeCase{"square window", 800, 800, "List"}),
                         testing_support::NameCase());

TEST_F(LevelLists, TurningTheScreenSwapsThePresentation) {
  Open(1280, 720, 5);
  EXPECT_EQ(Presentation(), "Grid");
  engine::Screen::of(world()).set_size(720, 1280);
  step(2);
  EXPECT_EQ(Presentation(), "List");
}

TEST_F(LevelLists, TheListOpensAtTheNewestLevel) {
  Open(1080, 2400, 12);
  ASSERT_EQ(Presentation(), "List");
  EXPECT_GT(std::fabs(OffMiddle(12)), 200) << "it starts at the top";
  step(60);
  EXPECT_LT(std::fabs(OffMiddle(12)), 6) << "level 12 glided to the middle";
  EXPECT_TRUE(Shown(std::string(kPanel) + "List/View/Content/Level12"));
  EXPECT_FALSE(Shown(std::string(kPanel) + "List/View/Content/Level13"));
  EXPECT_TRUE(Shown(std::string(kPanel) + "List/View/Content/Locked13"));
}

TEST_F(LevelLists, ADraggedListSettlesOnALevelAndSpringsBackInsideItsEnds) {
  Open(1080, 2400, 12);
  step(60);
  const std::string view = std::string(kPanel) + "List/View";
  const engine::Vec2 middle = ScreenRect(view).center();
  const float row = std::fabs(OffMiddle(2) - OffMiddle(1));
  // Up by two rows and a bit: the list settles with level 14 in the middle.
  testing_support::QueueDrag(world(), middle, middle + engine::Vec2{0, 2.3f * row}, 1, 6);
  step(10);
  EXPECT_GT(std::fabs(OffMiddle(14)), 4) << "let go between two levels";
  step(60);
  EXPECT_LT(std::fabs(OffMiddle(14)), 4) << "it settled on level 14";
  // Far past the last level: back to level 21.
  testing_support::QueueDrag(world(), middle, middle + engine::Vec2{0, 9 * row}, 1, 6);
  step(80);
  EXPECT_LT(std::fabs(OffMiddle(21)), 4) << "back inside its end";
  // And past the first.
  for (int i = 0; i < 3; ++i) {
    testing_support::QueueDrag(world(), middle, middle - engine::Vec2{0, 9 * row}, 1, 6);
    step(10);
  }
  step(80);
  EXPECT_LT(std::fabs(OffMiddle(1)), 4) << "back inside its first level";
}

TEST_F(LevelLists, AListLevelStartsThatLevel) {
  Open(1080, 2400, 3);
  step(60);
  const std::string level = std::string(kPanel) + "List/View/Content/Level3";
  testing_support::QueueTouch(world(), ScreenRect(level).center());
  step(4);
  EXPECT_FALSE(Shown(std::string(kPanel) + "List")) << "the loading screen took over";
  EXPECT_TRUE(Shown("Menu/LoadingPanel"));
}

TEST_F(LevelLists, PagesOpenAtTheNewestAndTurnByTouchOrMouseButATapStaysPut) {
  Open(2400, 1080, 9);
  ASSERT_EQ(Presentation(), "Pages");
  EXPECT_EQ(Pages().count, 2) << "level 9 is on the second page of seven";
  const std::string slot = std::string(kPanel) + "Pages/Page/Slot2";
  EXPECT_EQ(Find(slot).get_component<game::SetLevelNo>()->LevelNum, 9);
  auto* pulse = Find(slot).get_component<engine::Animator>();
  EXPECT_TRUE(pulse->enabled() && pulse->get_bool("unlocked")) << "the newest level pulses";
  const engine::Vec2 centre = ScreenRect(std::string(kPanel) + "Pages/Page").center();

  testing_support::QueueDrag(world(), centre, centre + engine::Vec2{-400, 0}, 1, 4);
  step(8);
  EXPECT_EQ(Pages().count, 3) << "a finger moving left steps on";
  MouseDrag(centre, centre + engine::Vec2{400, 0});
  EXPECT_EQ(Pages().count, 2) << "the mouse dragged right steps back";
  MouseDrag(centre, centre + engine::Vec2{6, 0});
  EXPECT_EQ(Pages().count, 2) << "a wobble is no swipe";

  // A swipe that starts on a level's button turns the page and starts nothing.
  const engine::Vec2 on_level = ScreenRect(std::string(kPanel) + "Pages/Page/Slot1").center();
  testing_support::QueueDrag(world(), on_level, on_level + engine::Vec2{-100, 0}, 1, 4);
  step(8);
  EXPECT_EQ(Pages().count, 3);
  EXPECT_TRUE(Shown(std::string(kPanel) + "Pages")) << "no level started";
}

}  // namespace
