#pragma once
// The level HUD's controller, on the HUD root tagged "ingamegui" beside the GameManager: the
// coin counter, the level timer, the item counters and buttons (medic kit, instant power
// strike), the cool-down overlays of the two special-power buttons, pause and help, the
// in-level music and sound toggles, the boss bar and the bullet counter, and the action buttons
// that grabs and special moves hide and give back. The end-of-level panels join it with the
// level end.

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/routine.h"
#include "engine/core/type_registry.h"
#include "engine/core/value.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"

namespace game {

class GameManager;
class store_item_controller;

class IngameGui : public engine::Component {
 public:
  static constexpr std::string_view kTypeName = "IngameGui";
  static void bind(engine::TypeBuilder<IngameGui>& type);

  // Seconds a power button stays blocked after use.
  static constexpr float kHurricaneWait = 7;
  static constexpr float kSwordWait = 12;
  static constexpr int kMedicKitHeal = 30;

  void awake() override;
  void start() override;
  void update() override;

  // The HUD controller of the running level, if there is one.
  static IngameGui* Find(engine::Engine& engine);

  // Action buttons, hidden during grabs and special moves.
  void Remove_Ui_Buttons();
  void Make_Ui_Buttons_True();
  void make_controls_false();

  // Counters.
  void Updates_ingame_coins(int coins);
  void set_items_gui_values(int power_value, int medic_pack_value, int butt_Kick);
  void update_time_gui();
  // "mm:ss" of whole elapsed seconds.
  static std::string FormatLevelTime(float seconds);

  // Item buttons: use one, or open the store when none is left.
  void medic_presssed();
  void intant_power_btn_pressed();
  // The butt-kick button: a strong kick for one bought butt kick, or the store without one.
  void butt_kick_pressed();
  // The air-strike button: calls in the aircraft unless one is still flying.
  void air_strike_pressed();
  // Silences the level and shows the store on category tab `tab` (store_selection's numbers).
  void OpenStore(int tab);
  void back_of_store_ingame();
  void open_nec();

  // Pause and help.
  void game_pause();
  void resume_pressed();
  void open_help_panel();
  void resume_help();
  void DeactiveIngamePanel();
  void setActiveIngamePanel();

  // Power button cool-downs.
  void Refresh_Hurricane();
  void Refresh_Sword();

  // In-level toggles; "yes" stored means muted.
  void music_clicked(engine::SceneObject* button_clicked);
  void sound_clicked(engine::SceneObject* sound_btnClicked);

  // Boss bar, bullets and reload.
  void ShowBossHealthBar();
  void UpdateBossHealthBar(float percentage);
  void HideOnDestroy();
  // Shows the shots left in the clip; the reload button shows while the clip is empty.
  void display_bullets(int i);
  void reload_btn_active();
  // The stick stops while the fighter reloads; a full clip comes `kReloadSeconds` later.
  void reload_btn_pressed();
  void FinishReload();
  static constexpr float kReloadSeconds = 1.2f;

  // Adverts: interstitials (the date-gated one waits for the release date) and the banner.
  void show_ad_with_date_checker(std::string ad_is);
  void show_ad_without_date_checker(std::string ad_is);
  void Show_Banner();
  void Hide_Banner();

  // The end of the level (ingame_gui_level_end.cpp).
  static constexpr int kShareReward = 100;
  static constexpr int kLevelNineStrikes = 3;
  void game_ended(bool status);
  void calculate_scores();
  // Coins a level pays: on a first completion 150 per level number plus 100, otherwise 100 to
  // 149 (`random_part`) plus 6 when the player killed at least one enemy per 10 seconds, else 3.
  static int LevelCoins(bool first_completion, int level_no, int random_part, float seconds,
                        int enemies_killed);
  // The rank step after a level: the routine that raises "current_rank" once its threshold
  // (8, 16, 32, ...) is reached and stores the rank bar's progress.
  engine::Routine check_for_rank();
  static int RankThreshold(int rank);
  void reward_video_add_coins();
  void share_add_coins();
  void next_btn_pressed();
  void restart_btn_pressed();
  void home_btn_pressed();
  void ok_pressed_doubled();
  void ok_pressed_share_added_coins();
  void share_close_btn();
  void rank_reward_show_back();

  // Rating and sharing after a won level (ingame_gui_rating.cpp). "rate_us_pressed" once the
  // store page was opened from a rate button; the share pays only when the platform reports
  // that it shared.
  void oprn_rate_check();
  void check_is_heyzap_avail();
  void yes_or_no(int temp);
  void rate_us_pressed();
  void rate_us_clossed();
  void simple_rate_us();
  void share_game();
  // Returns whether the platform shared.
  bool simple_share();
  // The success panel's share offer.
  void open_share_panel();

  engine::ObjectRef ingame_panel;
  engine::ObjectRef pause_panel;
  engine::ObjectRef help_panel;
  engine::ObjectRef store_panel;
  engine::ObjectRef nec_panel;
  engine::ObjectRef controls;
  engine::ObjectRef vocals_sound;
  engine::ObjectRef Joy_Stick;  // carries the Joy_Stick_Handler
  engine::ObjectRef Joy_stick;
  engine::ObjectRef Joy_stick_handle;
  std::vector<engine::ObjectRef> UI_Buttons_Game;
  engine::Ref<engine::UiText> ingame_collect_coins;
  int total_coins = 0;
  float time_remain = 0;
  engine::Ref<engine::UiText> time_remain_text;
  float time_taken_to_com_level = 0;
  bool game_ended_bool = false;
  int level_no = 0;
  engine::Ref<GameManager> game_manager_script;
  engine::ObjectRef ads_obj;
  engine::Ref<store_item_controller> store_controller;
  engine::Ref<engine::UiText> power_count;
  engine::Ref<engine::UiText> medi_kit_count;
  engine::Ref<engine::UiText> Butt_Kick_Text;
  int total_power_packs = 0;
  int total_medic_packs = 0;
  int total_Butt_Kicks = 0;
  engine::ObjectRef intant_power_go;
  engine::ObjectRef air_strike;        // the aircraft template
  engine::ObjectRef air_strike_plane;  // the aircraft flying now
  engine::Ref<engine::UiImage> Hurricane_Refresh_Content;
  engine::Ref<engine::UiImage> Sword_Refresh_Content;
  float waitTime_For_Hurricane = kHurricaneWait;
  float waitTime_For_Sword = kSwordWait;
  bool is_Waiting_For_Hurricane = false;
  bool is_Waiting_For_Sword = false;
  bool once_Hurricane = false;
  bool once_Sword = false;
  float time_Remaining_Hurricane = 0;
  float time_Remaining_Sword = 0;
  bool isMusicMute = false;
  bool isSoundMute = false;
  engine::ObjectRef BossHealthBar;
  engine::Ref<engine::UiImage> boss_image_bar_to_fill;
  engine::Ref<engine::UiText> bullets;
  engine::ObjectRef reload_btn;

  engine::ObjectRef level_success_panel;
  engine::ObjectRef level_fail_panel;
  engine::ObjectRef loading_panel;
  engine::ObjectRef doubled_panel;
  engine::ObjectRef share_us_panel;
  engine::ObjectRef share_added_coins;
  engine::ObjectRef rank_reward_show_panel;
  engine::ObjectRef rate_us_check_panel;
  engine::ObjectRef rate_us_panel;
  engine::ObjectRef share_offer_button;
  engine::Ref<engine::UiText> game_end_total_coins;
  engine::Ref<engine::UiText> game_end_total_time;
  engine::Ref<engine::UiText> game_end_enemies_killed;
  engine::Ref<engine::UiText> level_failed_total_coins;
  engine::Ref<engine::UiText> level_failed_total_time;
  engine::Ref<engine::UiText> level_failed_enemies_killed;
  engine::Ref<engine::UiText> double_coins_text;
  engine::Ref<engine::UiText> rank_number;
  bool game_status = false;
  int enemies_killed = 0;
  int level_coins = 0;
  int level_rank_reward = 0;

 private:
  // One power button's cool-down overlay.
  struct Cooldown {
    engine::Ref<engine::UiImage>& overlay;
    float& wait_time;
    bool& waiting;
    bool& once;
    float& remaining;
  };
  Cooldown Hurricane() {
    return {Hurricane_Refresh_Content, waitTime_For_Hurricane, is_Waiting_For_Hurricane,
            once_Hurricane, time_Remaining_Hurricane};
  }
  Cooldown Sword() {
    return {Sword_Refresh_Content, waitTime_For_Sword, is_Waiting_For_Sword, once_Sword,
            time_Remaining_Sword};
  }
  void StartCooldown(Cooldown c, std::string_view timer_tag);
  void RunCooldown(Cooldown c);

  void SetButtonsActive(bool active);
  void ShowCoins();
  void SetJoystickUsable(bool usable);
  void SetJoystickTouchable(bool touchable);
  void Click();
  void ScoreWin();
  void ShowLoss();
  void ShowLoading(std::string_view message, const engine::Value& scene);
  // The restart fades the screen to black before the loading panel reloads the level.
  engine::Routine RestartBehindTheFader();
  bool restart_pending_ = false;
  void ShowLevelTime(engine::UiText& text);
  long shown_seconds_ = -1;  // what the clock's text was last set to, none yet
  std::string shown_time_;
};

void register_level_types(engine::TypeRegistry& registry);

}  // namespace game
