// The end of a level: coins, unlocks, rank points, the result panels and their buttons.

#include <gtest/gtest.h>

#include <limits>

#include "level/hud_fixture.h"
#include "menus/main_menu_statics.h"
#include "progress/game_data.h"

namespace {

using game::IngameGui;
using level_test::IngameHudTest;

// Checks what a finished level pays and stores, first through the pure function LevelCoins and
// then through a whole HUD. EndLevel sets up the stored progress, creates the HUD, fills in kills
// and time and sends "game_ended"; the tests then read the preferences, the panels and the
// recorded messages. The stored balance, unlocks and rank points carry each win's effect, while
// level_coins holds the pay of this one level. The later tests push those numbers to the integer
// limit and press the result buttons.
TEST(LevelCoins, FirstCompletionsPayByLevelReplaysByPace) {
  // First completions follow 100 + 150 x level: 700 for level 4 and 250 for level 1, whatever the
  // random part, time and kills. Replays pay the random part plus a bonus, 3 when a tenth of the
  // seconds exceeds the kills and 6 otherwise: 120 + 3 = 123 against 120 + 6 = 126.
  const struct {
    bool first;
    int level;
    int random_part;
    float seconds;
    int kills;
    int coins;
  } cases[] = {
      {true, 4, 120, 60, 1, 700},    {true, 1, 149, 500, 0, 250},
      {false, 2, 120, 130, 12, 123},  // 13 > 12: the slow bonus
      {false, 2, 120, 120, 12, 126},  // one kill per 10 s: the full bonus
      {false, 7, 100, 0, 0, 106},
  };
  for (const auto& c : cases)
    EXPECT_EQ(IngameGui::LevelCoins(c.first, c.level, c.random_part, c.seconds, c.kills), c.coins)
        << c.level << " " << c.seconds;
}

class LevelResultTest : public IngameHudTest {
 protected:
  // A HUD for level `level_no` with `unlocked` levels open and `coins` in the bank, ended with
  // `kills` kills after `seconds`.
  IngameGui& EndLevel(int level_no, int unlocked, int coins, bool won, int kills = 5,
                      float seconds = 75.4f) {
    // The stored progress and the level number are in place before the HUD is created, so it
    // starts from them.
    prefs().set_int("levels_unlocked", unlocked);
    prefs().set_int("total_coins", coins);
    game::game_data::Instance(world()).level_no = level_no;
    IngameGui& gui = Hud();
    step();
    // Kills and time are written after the HUD's first step, so that nothing done at its start can
    // reset them.
    game::GameManager::Statics(world()).total_enemies_killed = kills;
    gui.time_remain = seconds;
    gui.object().send_message("game_ended", won);
    return gui;
  }
};

TEST_F(LevelResultTest, AFirstCompletionUnlocksTheNextLevelAndPaysByLevel) {
  prefs().set_int("rank_value", 6);
  IngameGui& gui = EndLevel(4, 4, 50, true);
  EXPECT_EQ(gui.level_coins, 700);
  EXPECT_EQ(prefs().get_int("total_coins"), 750);
  EXPECT_EQ(prefs().get_int("levels_unlocked"), 5);
  EXPECT_EQ(prefs().get_int("rank_value"), 16);  // + 2 x 4 + 2
  EXPECT_EQ(prefs().get_int("first_time"), 1);
  EXPECT_TRUE(gui.level_success_panel->active_self());
  EXPECT_FALSE(gui.level_fail_panel->active_self());
  EXPECT_EQ(TextOf(gui.game_end_total_coins), "700");
  // The default 75.4 seconds are shown as whole minutes and seconds: 60 + 15, with the fraction
  // dropped.
  EXPECT_EQ(TextOf(gui.game_end_total_time), "01:15");
  EXPECT_EQ(TextOf(gui.game_end_enemies_killed), "5");
  EXPECT_EQ(success_calls_->count("push_level_complete_data 4"), 1);
  EXPECT_EQ(gui_calls_->count("oprn_rate_check"), 1);
  EXPECT_TRUE(gui.game_ended_bool);
  EXPECT_EQ(world().time().time_scale(), 1.0);
}

TEST_F(LevelResultTest, AReplayPaysLessAndUnlocksNothing) {
  IngameGui& gui = EndLevel(2, 6, 0, true);
  // The random part is not fixed here, so the test checks a range: 100 + 3 at the least and 149 +
  // 6 at the most.
  EXPECT_GE(gui.level_coins, 103);
  EXPECT_LE(gui.level_coins, 155);
  EXPECT_EQ(prefs().get_int("total_coins"), gui.level_coins);
  EXPECT_EQ(prefs().get_int("levels_unlocked"), 6);
  // The points follow the six levels open before the win, not the level 2 that was played, and a
  // missing rank_value counts as 0.
  EXPECT_EQ(prefs().get_int("rank_value"), 14);  // + 2 x 6 + 2
  EXPECT_EQ(success_calls_->count("push_level_complete_data 2"), 0);
  EXPECT_EQ(gui_calls_->count("oprn_rate_check"), 0);  // only from level 3 on
}

TEST_F(LevelResultTest, LevelNineGivesThreePowerStrikes) {
  prefs().set_int("Intant_Power_Kill", 1);
  EndLevel(9, 9, 0, true);
  EXPECT_EQ(prefs().get_int("Intant_Power_Kill"), 4);
  EXPECT_EQ(prefs().get_int("levels_unlocked"), 10);
}

TEST_F(LevelResultTest, ALostLevelKeepsTheBalanceAndShowsTheFailurePanel) {
  IngameGui& gui = EndLevel(3, 3, 40, false, 7, 130);
  EXPECT_EQ(prefs().get_int("total_coins"), 40);
  EXPECT_EQ(prefs().get_int("levels_unlocked"), 3);
  // A loss does not write the key at all, which is stricter than finding a value of 0.
  EXPECT_FALSE(prefs().has_key("rank_value"));
  EXPECT_TRUE(gui.level_fail_panel->active_self());
  EXPECT_FALSE(gui.level_success_panel->active_self());
  EXPECT_EQ(TextOf(gui.level_failed_total_time), "02:10");
  EXPECT_EQ(TextOf(gui.level_failed_enemies_killed), "7");
  EXPECT_FALSE(gui.vocals_sound->active_self());
}

TEST_F(LevelResultTest, DoublingPaysTheLevelsCoinsAgain) {
  IngameGui& gui = EndLevel(1, 1, 0, true);
  EXPECT_EQ(prefs().get_int("total_coins"), 250);
  // The video pays the 250 of this level a second time, giving 500; the share below adds a flat
  // 100, giving 600.
  gui.reward_video_add_coins();
  EXPECT_EQ(prefs().get_int("total_coins"), 500);
  EXPECT_EQ(TextOf(gui.double_coins_text), "500");
  EXPECT_EQ(TextOf(gui.game_end_total_coins), "500");
  EXPECT_TRUE(gui.doubled_panel->active_self());
  gui.share_add_coins();
  EXPECT_EQ(prefs().get_int("total_coins"), 600);
  EXPECT_EQ(TextOf(gui.game_end_total_coins), "600");
}

// Counts stored near the 32-bit limit stop there: a win never wraps the balance negative.
TEST_F(LevelResultTest, StoredCountsAndSumsStopAtTheLimit) {
  constexpr int kMax = std::numeric_limits<int>::max();
  // Five points of room are left while the win is worth 2 x 9 + 2 = 20, and below there is room
  // for one power strike while level 9 gives three.
  prefs().set_int("rank_value", kMax - 5);
  prefs().set_int("Intant_Power_Kill", kMax - 1);
  IngameGui& gui = EndLevel(9, 9, kMax, true);  // a first completion of level 9 pays 1450
  // The level's own pay is shown in full even though the balance was already at the limit and
  // could take none of it.
  EXPECT_EQ(gui.level_coins, 1450);
  EXPECT_EQ(prefs().get_int("total_coins"), kMax);
  EXPECT_EQ(prefs().get_int("rank_value"), kMax);
  EXPECT_EQ(prefs().get_int("Intant_Power_Kill"), kMax);
  gui.reward_video_add_coins();
  gui.share_add_coins();
  EXPECT_EQ(prefs().get_int("total_coins"), kMax);
  gui.Updates_ingame_coins(10);
  EXPECT_EQ(prefs().get_int("total_coins"), kMax);
}

TEST_F(LevelResultTest, TheHighestLevelNumberNeitherWrapsTheUnlockNorThePay) {
  constexpr int kMax = std::numeric_limits<int>::max();
  // Every sum would overflow here: one more unlocked level, 100 + 150 x level, and twice the level
  // for the rank.
  IngameGui& gui = EndLevel(kMax, kMax, 0, true);
  EXPECT_EQ(gui.level_coins, kMax);
  EXPECT_EQ(prefs().get_int("total_coins"), kMax);
  EXPECT_EQ(prefs().get_int("levels_unlocked"), kMax);
  EXPECT_EQ(prefs().get_int("rank_value"), kMax);
  // Doubling starts from a level_coins already at the limit and must leave it there.
  gui.reward_video_add_coins();
  EXPECT_EQ(gui.level_coins, kMax);
}

TEST(LevelCoins, PayForAnyLevelNumberStaysInRange) {
  EXPECT_EQ(IngameGui::LevelCoins(true, std::numeric_limits<int>::max(), 0, 0, 0),
            std::numeric_limits<int>::max());
  // Replays are covered too: adding even the small bonus to a random part at the limit has to stop
  // at the limit.
  EXPECT_EQ(IngameGui::LevelCoins(false, 1, std::numeric_limits<int>::max(), 0, 0),
            std::numeric_limits<int>::max());
}

TEST_F(LevelResultTest, TheRankRisesOnceItsThresholdIsReached) {
  prefs().set_int("current_rank", 1);
  prefs().set_int("rank_value", 10);
  IngameGui& gui = Hud();
  step();
  // The routine is started by hand, without a win, so rank_value stays at 10 and the outcome
  // depends on the stored rank and points alone.
  gui.start_routine(gui.check_for_rank(), "check_for_rank");
  step_seconds(0.3);
  EXPECT_EQ(prefs().get_int("current_rank"), 1);  // the routine waits first
  step_seconds(0.2);
  EXPECT_EQ(prefs().get_int("current_rank"), 2);
  EXPECT_EQ(TextOf(gui.rank_number), "2");
  EXPECT_FLOAT_EQ(prefs().get_float("percentage"), 0.25f);  // |10 - 8| / 8
  EXPECT_EQ(IngameGui::RankThreshold(4), 64);
}

TEST_F(LevelResultTest, NextAndHomeLoadTheMainMenuRestartTheLevel) {
  IngameGui& gui = EndLevel(2, 2, 0, true);
  // The handlers are called one after another on the same HUD, so the recorded counts add up: the
  // main menu is asked for once here and a second time by the home button.
  gui.next_btn_pressed();
  EXPECT_TRUE(world().statics<game::MainMenuStatics>().coming_from_inner_scene);
  EXPECT_TRUE(gui.loading_panel->active_self());
  EXPECT_EQ(loading_calls_->count("start_loading main_menu"), 1);
  gui.restart_btn_pressed();
  EXPECT_EQ(loading_calls_->count("start_loading_loaded"), 1);
  gui.home_btn_pressed();
  EXPECT_EQ(loading_calls_->count("start_loading main_menu"), 2);
  EXPECT_EQ(world().time().time_scale(), 0.0);
}

}  // namespace
