// The level grid on its own: the playable count of a mission, the mission screen, a grid with
// fewer buttons than levels, and the pulse that marks the newest level.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/platform/preferences.h"
#include "engine/ui/ui_image.h"
#include "menus/level_selection_locking.h"
#include "menus/main_menu_statics.h"
#include "menus/mission_sel_locking.h"
#include "menus/set_level_no.h"
#include "menus/ui_pulse.h"
#include "support/world_fixture.h"

namespace {

TEST(MissionCount, PlayableLevelsOfAMission) {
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

  engine::SceneObject& Hidden(const std::string& name, engine::SceneObject* parent = nullptr) {
    engine::SceneObject& o = world().create_object(name, parent);
    o.set_active(false);
    return o;
  }
};

TEST_F(LevelGridTest, TheMissionScreenOpensEveryMissionReached) {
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
      missions.mission_unlocked.push_back(&Hidden("open " + std::to_string(m)));
      missions.mission_locked.push_back(&Hidden("closed " + std::to_string(m)));
    }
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
  world().statics<game::MainMenuStatics>().mission_no = 1;
  engine::SceneObject& panel = Hidden("grid");
  auto& grid = panel.add_component<game::level_selection_locking>();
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
    EXPECT_EQ(grid.unlocked_levels[static_cast<size_t>(k)].get()->active_self(), k <= 3) << k;
    EXPECT_EQ(grid.locked_levels[static_cast<size_t>(k)].get()->active_self(), k > 3) << k;
  }
}

TEST_F(LevelGridTest, AShortGridNumbersTheButtonsItHasAndSkipsTheMissingOnes) {
  prefs().set_int("levels_unlocked", 2);
  engine::SceneObject& panel = Hidden("grid");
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
  EXPECT_EQ(numbers[2]->LevelNum, 0);
  EXPECT_EQ(numbers[3]->LevelNum, 4);
  EXPECT_FALSE(grid.unlocked_levels[4].get()->active_self());
}

TEST(UiPulse, SwingsFromTheOwnColourToThePulseColourAndBack) {
  const struct {
    double seconds;
    float amount;
  } cases[] = {{0, 0}, {0.25, 0.5}, {0.5, 1}, {0.75, 0.5}, {1, 0}, {3.5, 1}};
  for (const auto& c : cases)
    EXPECT_NEAR(game::ui_pulse::PulseAmount(c.seconds, 1), c.amount, 1e-5) << c.seconds;
  EXPECT_EQ(game::ui_pulse::PulseAmount(0.5, 0), 0);  // no period: no pulse
}

}  // namespace
