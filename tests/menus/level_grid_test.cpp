// The level grid on its own: the playable count of a mission, the mission screen, a grid with
// fewer buttons than levels, and the pulse that marks the newest level.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/input/input_system.h"
#include "engine/platform/preferences.h"
#include "engine/ui/ui_image.h"
#include "menus/level_next_controller.h"
#include "menus/level_selection_locking.h"
#include "menus/main_menu_statics.h"
#include "menus/mission_sel_locking.h"
#include "menus/set_level_no.h"
#include "menus/ui_pulse.h"
#include "support/world_fixture.h"

namespace {

// Checks which levels and missions count as open, and how the grids show it. The plain functions
// for playable counts, pages and pulse are tried with tables of values. The screens are built by
// hand under an inactive object, filled in, and then activated, which is when they read the stored
// number of unlocked levels and update their buttons. The paged grid is then stepped with its
// buttons and with scripted swipes, using the same six slots for each page.
TEST(MissionCount, PlayableLevelsOfAMission) {
  // A mission has 21 levels here. In mission 1 the count is what lies beyond the first 21: 22
  // unlocked gives 1 and 41 gives 20. From 42 on the mission is passed and the whole unlocked
  // number comes back, so the result can be larger than 21. Mission 0 returns the unlocked number
  // as it is.
  const struct {
    int unlocked, mission, playable;
  } cases[] = {
      {0, 0, 0},   {1, 0, 1},   {20, 0, 20}, {21, 0, 21}, {22, 0, 22},  // mission 0: every level
      {21, 1, 0},  {22, 1, 1},  {30, 1, 9},  {41, 1, 20},               // being played through
      {5, 1, 0},   {5, 2, 0},   {30, 2, 0},                             // not reached yet
      {42, 1, 42}, {50, 1, 50},                                         // passed
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.unlocked) + " in mission " + std::to_string(c.mission));
    EXPECT_EQ(game::UnlockedLevelsOfMission(c.unlocked, c.mission, 21), c.playable);
  }
}

class LevelGridTest : public testing_support::WorldTest {
 protected:
  LevelGridTest() { install_game_systems(); }
  engine::Preferences& prefs() { return engine::preferences(world()); }

  // The object starts inactive so that a component added to it can have its fields filled before
  // activation makes it read them.
  engine::SceneObject& Hidden(const std::string& name, engine::SceneObject* parent = nullptr) {
    engine::SceneObject& o = world().create_object(name, parent);
    o.set_active(false);
    return o;
  }
};

TEST_F(LevelGridTest, TheMissionScreenOpensEveryMissionReached) {
  // Mission m opens once 21 times m levels are unlocked: 20 leaves mission 1 closed, 21 opens it,
  // and 42 opens mission 2.
  const struct {
    int unlocked;
    bool open[3];
  } cases[] = {{1, {true, false, false}},
               {20, {true, false, false}},
               {21, {true, true, false}},
               {42, {true, true, true}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.unlocked);
    prefs().set_int("levels_unlocked", c.unlocked);
    engine::SceneObject& screen = Hidden("missions");
    auto& missions = screen.add_component<game::mission_sel_locking>();
    for (int m = 0; m < 3; ++m) {
      // The open and the closed picture of a mission share an index in two lists, and exactly one
      // of each pair must be shown.
      missions.mission_unlocked.push_back(&Hidden("open " + std::to_string(m)));
      missions.mission_locked.push_back(&Hidden("closed " + std::to_string(m)));
    }
    // Activation comes last, after the preference and both lists are set, because it is what fills
    // in the screen.
    screen.set_active(true);
    EXPECT_EQ(missions.levels_unlocked, c.unlocked);
    for (size_t m = 0; m < 3; ++m) {
      EXPECT_EQ(missions.mission_unlocked[m].get()->active_self(), c.open[m]) << m;
      EXPECT_EQ(missions.mission_locked[m].get()->active_self(), !c.open[m]) << m;
    }
    world().destroy(screen);
    step();
  }
}

TEST_F(LevelGridTest, AGridInALaterMissionCoversWhatThatMissionHasNotReached) {
  prefs().set_int("levels_unlocked", 24);  // three levels into mission 1
  // The chosen mission is shared state outside the grid, so it has to be set before the panel
  // becomes active.
  world().statics<game::MainMenuStatics>().mission_no = 1;
  engine::SceneObject& panel = Hidden("grid");
  auto& grid = panel.add_component<game::level_selection_locking>();
  // An empty entry at index 0 lets level k sit at index k in both lists.
  grid.unlocked_levels.emplace_back();
  grid.locked_levels.emplace_back();
  for (int k = 1; k <= 21; ++k) {
    engine::SceneObject& button = world().create_object("level " + std::to_string(k), &panel);
    button.add_component<game::SetLevelNo>();
    grid.unlocked_levels.push_back(&button);
    grid.locked_levels.push_back(&world().create_object("cover " + std::to_string(k), &panel));
  }
  panel.set_active(true);
  EXPECT_EQ(grid.mission_selected, 1);
  EXPECT_EQ(grid.levels_unlocked, 24);
  for (int k = 1; k <= 21; ++k) {
    // 24 unlocked less the 21 of mission 0 leaves 3, so buttons 1 to 3 are open and 4 to 21 are
    // covered.
    EXPECT_EQ(grid.unlocked_levels[static_cast<size_t>(k)].get()->active_self(), k <= 3) << k;
    EXPECT_EQ(grid.locked_levels[static_cast<size_t>(k)].get()->active_self(), k > 3) << k;
  }
}

TEST_F(LevelGridTest, AShortGridNumbersTheButtonsItHasAndSkipsTheMissingOnes) {
  prefs().set_int("levels_unlocked", 2);
  engine::SceneObject& panel = Hidden("grid");
  // No covers are added, so this grid also shows that an empty list of locked levels is accepted.
  auto& grid = panel.add_component<game::level_selection_locking>();
  std::vector<game::SetLevelNo*> numbers;
  grid.unlocked_levels.emplace_back();
  for (int k = 1; k <= 4; ++k) {
    engine::SceneObject& button = world().create_object("level " + std::to_string(k), &panel);
    numbers.push_back(&button.add_component<game::SetLevelNo>());
    grid.unlocked_levels.push_back(&button);
  }
  grid.unlocked_levels[3] = nullptr;  // a slot the scene left empty
  panel.set_active(true);
  EXPECT_EQ(numbers[0]->LevelNum, 1);
  EXPECT_EQ(numbers[1]->LevelNum, 2);
  // The third button still exists, but its slot is empty, so nothing gives it a number.
  EXPECT_EQ(numbers[2]->LevelNum, 0);
  // Numbers follow the slot and not the buttons found, so the gap does not turn level 4 into 3.
  EXPECT_EQ(numbers[3]->LevelNum, 4);
  EXPECT_FALSE(grid.unlocked_levels[4].get()->active_self());
}

TEST(PagedGrid, TheFirstPageShownHoldsTheNewestLevel) {
  // Counting from level 1, the page is (level - 1) / per_page + 1 in whole numbers: level 12 by 6
  // gives 11 / 6 + 1 = 2 and level 13 gives 3. Level 0, and a level past the last page such as 19
  // by 6 with 3 pages, open page 1.
  const struct {
    int level, per_page, pages, page;
  } cases[] = {{0, 6, 3, 1},  {1, 6, 3, 1},  {6, 6, 3, 1},  {7, 6, 3, 2},  {12, 6, 3, 2},
               {13, 6, 3, 3}, {18, 6, 3, 3}, {19, 6, 3, 1}, {21, 7, 3, 3}, {22, 7, 3, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.level) + " by " + std::to_string(c.per_page));
    EXPECT_EQ(game::level_next_controller::PageOfLevel(c.level, c.per_page, c.pages), c.page);
  }
}

// A page of six slots, each button with a highlight image as its first child and a number.
class PagedGridTest : public LevelGridTest {
 protected:
  // Stores the unlocked count first and activates the holder last, so the grid finds its page,
  // slots and covers in place when it starts.
  game::level_next_controller& Grid(int levels_unlocked) {
    prefs().set_int("levels_unlocked", levels_unlocked);
    engine::SceneObject& holder = Hidden("paged grid");
    auto& grid = holder.add_component<game::level_next_controller>();
    grid.PanelToOpen = &world().create_object("page");
    grid.unlocked_material = "ui/highlight";
    // Index 0 is left empty so that the slots are numbered from 1 to 6, as the loops in the tests
    // use them.
    grid.unlocked_levels.emplace_back();
    grid.locked_levels.emplace_back();
    for (int i = 1; i <= 6; ++i) {
      const std::string n = std::to_string(i);
      engine::SceneObject& slot = world().create_object("slot " + n, grid.PanelToOpen.get());
      // The image must be made before the number, since the highlight is expected on the slot's
      // first child.
      world().create_object("glow", &slot).add_component<engine::UiImage>();
      auto& number = slot.add_component<game::SetLevelNo>();
      number.MyText = &world().create_object("number", &slot).add_component<engine::UiText>();
      slot.add_component<engine::Animator>();
      grid.unlocked_levels.push_back(&slot);
      engine::SceneObject& cover = world().create_object("cover " + n, grid.PanelToOpen.get());
      cover.add_component<game::SetLevelNo>().MyText =
          &world().create_object("number", &cover).add_component<engine::UiText>();
      grid.locked_levels.push_back(&cover);
    }
    holder.set_active(true);
    return grid;
  }
  // The index starts at 1; entry 0 is the empty one and must not be dereferenced.
  static engine::SceneObject& Slot(game::level_next_controller& g, int i) {
    return *g.unlocked_levels[static_cast<size_t>(i)].get();
  }
  static engine::SceneObject& Cover(game::level_next_controller& g, int i) {
    return *g.locked_levels[static_cast<size_t>(i)].get();
  }
};

TEST_F(PagedGridTest, SevenUnlockedOpensPageTwoWithLevelSevenHighlighted) {
  auto& grid = Grid(7);
  // Each list has seven entries, but the empty one at index 0 does not count as a slot.
  EXPECT_EQ(grid.LevelsInPanel, 6);
  EXPECT_EQ(grid.TotalPanels, 3);
  // Level 7 with six to a page gives (7 - 1) / 6 + 1 = 2.
  EXPECT_EQ(grid.count, 2);
  EXPECT_TRUE(grid.PanelToOpen.get()->active_self());
  EXPECT_TRUE(Slot(grid, 1).active_self());
  // The slot's level is its index plus the levels on the pages before: 1 + 6 * (2 - 1) = 7.
  EXPECT_EQ(Slot(grid, 1).get_component<game::SetLevelNo>()->LevelNum, 7);
  EXPECT_EQ(Slot(grid, 1).get_component<game::SetLevelNo>()->MyText->get_text(), "7");
  // The newest level is marked in two ways, by a running animator and by the highlight material,
  // and both are checked.
  EXPECT_TRUE(Slot(grid, 1).get_component<engine::Animator>()->enabled());
  EXPECT_EQ(Slot(grid, 1).child(0)->get_component<engine::UiImage>()->material, "ui/highlight");
  EXPECT_FALSE(Cover(grid, 1).active_self());
  for (int i = 2; i <= 6; ++i) {  // levels 8..12
    SCOPED_TRACE(i);
    EXPECT_FALSE(Slot(grid, i).active_self());
    EXPECT_TRUE(Cover(grid, i).active_self());
    // A covered level also hides its number, by switching off the label's object and not the
    // cover.
    EXPECT_FALSE(Cover(grid, i).get_component<game::SetLevelNo>()->MyText->object().active_self());
  }
}

TEST_F(PagedGridTest, StepsWrapAroundAndAnEarlierPageHasNoHighlight) {
  auto& grid = Grid(7);
  grid.pre_btn_click();
  EXPECT_EQ(grid.count, 1);
  for (int i = 1; i <= 6; ++i) {  // levels 1..6, all played already
    SCOPED_TRACE(i);
    EXPECT_TRUE(Slot(grid, i).active_self());
    EXPECT_FALSE(Cover(grid, i).active_self());
    EXPECT_EQ(Slot(grid, i).get_component<game::SetLevelNo>()->LevelNum, i);
    EXPECT_FALSE(Slot(grid, i).get_component<engine::Animator>()->enabled());
    // The pages share the same slots, so slot 1, highlighted for level 7 on page 2, must lose its
    // material when it stands for level 1.
    EXPECT_EQ(Slot(grid, i).child(0)->get_component<engine::UiImage>()->material, "");
  }
  grid.pre_btn_click();
  EXPECT_EQ(grid.count, 3);  // back from the first page: the last
  grid.next_btn_click();
  EXPECT_EQ(grid.count, 1);  // on from the last: the first
  grid.next_btn_click();
  EXPECT_EQ(grid.count, 2);
  // Coming back to page 2 has to put the highlight on again, since page 1 removed it from the same
  // slot.
  EXPECT_TRUE(Slot(grid, 1).get_component<engine::Animator>()->enabled());
}

TEST_F(PagedGridTest, ASwipeLeftStepsOnASwipeRightStepsBackATapStaysPut) {
  auto& grid = Grid(7);
  auto* input = world().system<engine::InputSystem>();
  ASSERT_NE(input, nullptr);
  // The swipes build on one another from page 2: left gives 3, left again wraps to 1, right wraps
  // back to 3, and a touch that does not move stays there.
  const struct {
    float from_x, to_x;
    int page;
  } swipes[] = {{900, 300, 3}, {900, 300, 1}, {300, 900, 3}, {500, 500, 3}};
  for (const auto& s : swipes) {
    // Script events carry absolute frame numbers, so they are worked out from the current frame.
    // The finger goes down one frame on and up three frames on, and the four steps below cover
    // both.
    const auto frame = static_cast<long long>(world().time().frame_count());
    ASSERT_TRUE(input->add_script_text(R"({"events": [{"frame": )" + std::to_string(frame + 1) +
                                       R"(, "type": "touch_down", "finger": 0, "x": )" +
                                       std::to_string(s.from_x) + R"(, "y": 300}, {"frame": )" +
                                       std::to_string(frame + 3) +
                                       R"(, "type": "touch_up", "finger": 0, "x": )" +
                                       std::to_string(s.to_x) + R"(, "y": 300}]})"));
    step(4);
    EXPECT_EQ(grid.count, s.page) << s.from_x << " to " << s.to_x;
  }
}

TEST(UiPulse, SwingsFromTheOwnColourToThePulseColourAndBack) {
  // With a period of 1 second the amount rises to 1 at the half and falls back to 0 at the end.
  // Whole periods drop out, so 3.5 seconds is the same as 0.5.
  const struct {
    double seconds;
    float amount;
  } cases[] = {{0, 0}, {0.25, 0.5}, {0.5, 1}, {0.75, 0.5}, {1, 0}, {3.5, 1}};
  for (const auto& c : cases)
    EXPECT_NEAR(game::ui_pulse::PulseAmount(c.seconds, 1), c.amount, 1e-5) << c.seconds;
  EXPECT_EQ(game::ui_pulse::PulseAmount(0.5, 0), 0);  // no period: no pulse
}

}  // namespace
