// The end of a level on the HUD controller: the level's coins, the unlock of the next level on
// a first completion, rank points, the result panels and their buttons. Everything is stored
// the moment it changes, so whichever button the player leaves by keeps it.

#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/math.h"
#include "engine/core/scene_object.h"
#include "engine/platform/preferences.h"
#include "level/game_manager.h"
#include "level/ingame_gui.h"
#include "menus/main_menu_statics.h"
#include "progress/game_data.h"
#include "progress/pref_keys.h"
#include "world/ui_fader.h"

namespace game {

namespace {
constexpr std::string_view kMainMenuScene = "main_menu";
constexpr int kFirstLevelWithRatingPrompt = 3;
constexpr int kLevelWithFreeStrikes = 9;
// Real seconds the screen takes to go black before a restart.
constexpr float kRestartFadeSeconds = 0.4f;

void Show(const engine::Ref<engine::UiText>& text, const std::string& value) {
  if (engine::UiText* t = text.get()) t->set_text(value);
}
}  // namespace

void IngameGui::game_ended(bool status) {
  engine::set_active(vocals_sound, false);
  game_status = status;
  game_ended_bool = true;
  calculate_scores();
}

int IngameGui::LevelCoins(bool first_completion, int level, int random_part, float seconds,
                          int killed) {
  using engine::mathf::saturating_add;
  using engine::mathf::saturating_mul;
  if (first_completion) return saturating_add(saturating_mul(150, level), 100);
  const int bonus = seconds / 10 > static_cast<float>(killed) ? 3 : 6;
  return saturating_add(random_part, bonus);
}

void IngameGui::calculate_scores() {
  auto& prefs = engine::preferences(engine());
  if (prefs.get_int(pref_keys::kFirstTime) == 0) prefs.set_int(pref_keys::kFirstTime, 1);
  Show_Banner();
  show_ad_without_date_checker("");
  total_coins = prefs.get_int(pref_keys::kTotalCoins);
  enemies_killed = GameManager::Statics(engine()).total_enemies_killed;
  const int random_part = engine().random().range_inclusive(100, 149);
  level_coins = engine::mathf::saturating_add(
      level_coins, LevelCoins(false, level_no, random_part, time_remain, enemies_killed));
  if (game_status)
    ScoreWin();
  else
    ShowLoss();
  engine().time().set_time_scale(1);  // the panels animate in game time
}

void IngameGui::ScoreWin() {
  using engine::mathf::saturating_add;
  auto& prefs = engine::preferences(engine());
  const int unlocked = game_data::Instance(engine()).get_level_no();
  level_rank_reward = saturating_add(prefs.get_int(pref_keys::kRankValue),
                                     saturating_add(engine::mathf::saturating_mul(2, unlocked), 2));
  prefs.set_int(pref_keys::kRankValue, level_rank_reward);
  const bool first_completion = level_no >= unlocked;
  if (first_completion) {
    if (unlocked == kLevelWithFreeStrikes)
      prefs.set_int(pref_keys::kIntantPowerKill,
                    saturating_add(prefs.get_int(pref_keys::kIntantPowerKill), kLevelNineStrikes));
    level_coins = LevelCoins(true, level_no, 0, time_remain, enemies_killed);
    game_data::Instance(engine()).set_level_no(saturating_add(unlocked, 1));
  }
  total_coins = saturating_add(total_coins, level_coins);
  prefs.set_int(pref_keys::kTotalCoins, total_coins);
  auto& tally = GameManager::Statics(engine()).tally;
  tally.coins_paid = saturating_add(tally.coins_paid, level_coins);

  engine::set_active(ingame_panel, false);
  engine::set_active(pause_panel, false);
  engine::set_active(level_success_panel, true);
  // Reported once the panel is up, because the report rides on the panel and a hidden panel
  // receives nothing.
  if (first_completion && level_success_panel)
    level_success_panel->send_message("push_level_complete_data", level_no);
  Show(game_end_total_coins, std::to_string(level_coins));
  Show(game_end_total_time, FormatLevelTime(time_remain));
  Show(game_end_enemies_killed, std::to_string(enemies_killed));
  if (level_no >= kFirstLevelWithRatingPrompt) object().send_message("oprn_rate_check");
  // The rank follows the points just stored, once the panel has come in.
  start_routine(check_for_rank(), "check_for_rank");
}

void IngameGui::ShowLoss() {
  // A lost level pays nothing more: the coins picked up on the way are already stored, and the
  // balance is left as it is (storing it again on top of itself would double it).
  engine::set_active(ingame_panel, false);
  engine::set_active(pause_panel, false);
  engine::set_active(level_fail_panel, true);
  Show(level_failed_total_coins, "0");
  Show(level_failed_total_time, FormatLevelTime(time_remain));
  Show(level_failed_enemies_killed, std::to_string(enemies_killed));
}

int IngameGui::RankThreshold(int rank) {
  if (rank < 1) rank = 1;
  if (rank > 28) rank = 28;  // beyond this the threshold no longer fits in an int
  return 8 << (rank - 1);
}

engine::Routine IngameGui::check_for_rank() {
  co_await engine::wait_seconds(0.4);
  auto& prefs = engine::preferences(engine());
  const int points = prefs.get_int(pref_keys::kRankValue);
  int rank = prefs.get_int(pref_keys::kCurrentRank);
  if (RankThreshold(rank) <= points) {
    rank = engine::mathf::saturating_add(rank, 1);
    Show(rank_number, std::to_string(rank));
    prefs.set_int(pref_keys::kCurrentRank, rank);
    engine::set_active(rank_reward_show_panel, true);
  }
  if (game_data::Instance(engine()).level_no == 1 && points == 4) {
    prefs.set_float(pref_keys::kPercentage, 0.5f);
  } else {
    const float half = static_cast<float>(RankThreshold(rank)) / 2;
    prefs.set_float(pref_keys::kPercentage, std::fabs(static_cast<float>(points) - half) / half);
  }
}

void IngameGui::reward_video_add_coins() {
  auto& prefs = engine::preferences(engine());
  prefs.set_int(pref_keys::kTotalCoins,
                engine::mathf::saturating_add(prefs.get_int(pref_keys::kTotalCoins), level_coins));
  engine::set_active(doubled_panel, true);
  level_coins = engine::mathf::saturating_mul(level_coins, 2);
  Show(double_coins_text, std::to_string(level_coins));
  Show(game_end_total_coins, std::to_string(level_coins));
}

void IngameGui::share_add_coins() {
  auto& prefs = engine::preferences(engine());
  prefs.set_int(pref_keys::kTotalCoins,
                engine::mathf::saturating_add(prefs.get_int(pref_keys::kTotalCoins), kShareReward));
  level_coins = engine::mathf::saturating_add(level_coins, kShareReward);
  Show(game_end_total_coins, std::to_string(level_coins));
}

void IngameGui::ShowLoading(std::string_view message, const engine::Value& scene) {
  engine::set_active(loading_panel, true);
  if (engine::SceneObject* panel = loading_panel.get()) panel->send_message(message, scene);
}

void IngameGui::next_btn_pressed() {
  engine().statics<MainMenuStatics>().coming_from_inner_scene = true;
  Click();
  ShowLoading("start_loading", std::string(kMainMenuScene));
}

void IngameGui::restart_btn_pressed() {
  Hide_Banner();
  Click();
  if (restart_pending_) return;  // a second press while the screen goes black
  restart_pending_ = true;
  start_routine(RestartBehindTheFader(), "RestartBehindTheFader");
}

engine::Routine IngameGui::RestartBehindTheFader() {
  UIFader* fader = engine().find_object_of_type<UIFader>();
  if (fader) {
    fader->Fade(FADE::FadeOut, kRestartFadeSeconds, 0);
    co_await engine::wait_real_seconds(kRestartFadeSeconds);
  }
  ShowLoading("start_loading_loaded", {});
  // The loading panel covers the screen from here; the black would cover the panel.
  if (fader) fader->Fade(FADE::FadeIn, 0, 0);
}

void IngameGui::home_btn_pressed() {
  Click();
  ShowLoading("start_loading", std::string(kMainMenuScene));
  engine().time().set_time_scale(0);
}

void IngameGui::ok_pressed_doubled() {
  engine::set_active(doubled_panel, false);
  Click();
}

void IngameGui::ok_pressed_share_added_coins() {
  engine::set_active(share_us_panel, false);
  engine::set_active(share_added_coins, false);
  Click();
}

void IngameGui::share_close_btn() {
  engine::set_active(share_us_panel, false);
  Click();
}

void IngameGui::rank_reward_show_back() {
  engine::set_active(rank_reward_show_panel, false);
}

}  // namespace game
