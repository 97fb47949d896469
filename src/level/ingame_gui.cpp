/*
 * Runs the HUD during a level: counters, clock, item buttons, pause and help, power cool-downs,
 * mute toggles, the boss bar and the gun's reload. Other objects reach it through Find or by
 * sending the operation names registered in bind. An item button reads the stored count first and
 * either uses the item or opens the store on its tab. The coin balance is loaded once in start and
 * written back with each change. Panels that stop game time or silence the voice have a closing
 * method that must undo the same things.
 */
#include "level/ingame_gui.h"

#include "progress/store_selection.h"

#include "engine/core/engine.h"
#include "engine/core/math.h"
#include "engine/core/scene_object.h"
#include "engine/platform/preferences.h"
#include "engine/render/camera.h"
#include "level/control_prompt.h"
#include "level/fighter_hud_links.h"
#include "level/focus_loss_pause.h"
#include "level/game_manager.h"
#include "level/game_starter.h"
#include "level/ingame_player_image_name.h"
#include "level/level_clock.h"
#include "level/level_fade.h"
#include "level/level_init.h"
#include "level/level_music.h"
#include "level/loading_text.h"
#include "level/reward_video_interface.h"
#include "level/touch_controls_layout.h"
#include "level/touch_controls_visibility.h"
#include "menus/audio_settings.h"
#include "menus/menu_actions.h"
#include "player/joy_stick_handler.h"
#include "player/player_combat.h"
#include "progress/game_data.h"
#include "progress/pref_keys.h"
#include "progress/store_item_controller.h"
#include "progress/store_selection.h"
#include "promo/banner_manager.h"
#include "units/health_system.h"

namespace game {

namespace {
// A text that is not set is skipped, so a HUD without one of the counters still works.
void ShowNumber(const engine::Ref<engine::UiText>& text, int value) {
  if (engine::UiText* t = text.get()) t->set_text(std::to_string(value));
}
// Whole seconds, so 59.6 s still reads 00:59 and never 00:60.
long WholeSeconds(float seconds) {
  // The cast drops the fraction. Zero and negative times give 0, so the clock shows no minus sign.
  return seconds > 0 ? static_cast<long>(seconds) : 0;
}
}  // namespace

// The names are matched as strings at run time: invoke uses "HideOnDestroy" and "FinishReload",
// and the level starter sends "Hide_Banner" and "show_ad_without_date_checker". Renaming an
// operation here means changing those strings as well, since the compiler does not connect them.
void IngameGui::bind(engine::TypeBuilder<IngameGui>& type) {
  type.field("ingame_panel", &IngameGui::ingame_panel, "the HUD panel")
      .field("pause_panel", &IngameGui::pause_panel)
      .field("help_panel", &IngameGui::help_panel)
      .field("store_panel", &IngameGui::store_panel, "the in-level item store")
      .field("nec_panel", &IngameGui::nec_panel, "the not-enough-coins panel")
      .field("controls", &IngameGui::controls, "the fighting controls, hidden on a win")
      .field("vocals_sound", &IngameGui::vocals_sound, "the level's voice, off while paused")
      .field("Joy_Stick", &IngameGui::Joy_Stick, "the object with the Joy_Stick_Handler")
      .field("Joy_stick", &IngameGui::Joy_stick, "joystick base")
      .field("Joy_stick_handle", &IngameGui::Joy_stick_handle, "joystick handle")
      .field("UI_Buttons_Game", &IngameGui::UI_Buttons_Game,
             "action buttons hidden during grabs and special moves")
      .field("ingame_collect_coins", &IngameGui::ingame_collect_coins, "the coin balance")
      .field("total_coins", &IngameGui::total_coins)
      .field("time_remain", &IngameGui::time_remain, "seconds since the level started")
      .field("time_remain_text", &IngameGui::time_remain_text, "mm:ss of the level time")
      .field("time_taken_to_com_level", &IngameGui::time_taken_to_com_level)
      .field("game_ended_bool", &IngameGui::game_ended_bool)
      .field("level_no", &IngameGui::level_no)
      .field("game_manager_script", &IngameGui::game_manager_script)
      .field("ads_obj", &IngameGui::ads_obj)
      .field("store_controller", &IngameGui::store_controller)
      .field("power_count", &IngameGui::power_count)
      .field("medi_kit_count", &IngameGui::medi_kit_count)
      .field("Butt_Kick_Text", &IngameGui::Butt_Kick_Text)
      .field("total_power_packs", &IngameGui::total_power_packs)
      .field("total_medic_packs", &IngameGui::total_medic_packs)
      .field("total_Butt_Kicks", &IngameGui::total_Butt_Kicks)
      .field("intant_power_go", &IngameGui::intant_power_go, "started by \"StartCurrent\"")
      .field("air_strike", &IngameGui::air_strike, "the air-strike aircraft (template)")
      .field("Hurricane_Refresh_Content", &IngameGui::Hurricane_Refresh_Content,
             "cool-down overlay of the first power button (radial fill)")
      .field("Sword_Refresh_Content", &IngameGui::Sword_Refresh_Content,
             "cool-down overlay of the second power button (radial fill)")
      .field("waitTime_For_Hurricane", &IngameGui::waitTime_For_Hurricane, "seconds")
      .field("waitTime_For_Sword", &IngameGui::waitTime_For_Sword, "seconds")
      .field("is_Waiting_For_Hurricane", &IngameGui::is_Waiting_For_Hurricane)
      .field("is_Waiting_For_Sword", &IngameGui::is_Waiting_For_Sword)
      .field("once_Hurricane", &IngameGui::once_Hurricane)
      .field("once_Sword", &IngameGui::once_Sword)
      .field("time_Remaining_Hurricane", &IngameGui::time_Remaining_Hurricane)
      .field("time_Remaining_Sword", &IngameGui::time_Remaining_Sword)
      .field("isMusicMute", &IngameGui::isMusicMute)
      .field("isSoundMute", &IngameGui::isSoundMute)
      .field("BossHealthBar", &IngameGui::BossHealthBar)
      .field("boss_image_bar_to_fill", &IngameGui::boss_image_bar_to_fill)
      .field("bullets", &IngameGui::bullets)
      .field("reload_btn", &IngameGui::reload_btn)
      .field("level_success_panel", &IngameGui::level_success_panel)
      .field("level_fail_panel", &IngameGui::level_fail_panel)
      .field("loading_panel", &IngameGui::loading_panel)
      .field("doubled_panel", &IngameGui::doubled_panel)
      .field("share_us_panel", &IngameGui::share_us_panel)
      .field("share_added_coins", &IngameGui::share_added_coins)
      .field("rank_reward_show_panel", &IngameGui::rank_reward_show_panel,
             "shown when a win raises the rank")
      .field("rate_us_check_panel", &IngameGui::rate_us_check_panel, "the enjoy-the-game question")
      .field("rate_us_panel", &IngameGui::rate_us_panel, "the rate-us pop-up")
      .field("share_offer_button", &IngameGui::share_offer_button,
             "the success panel's share button, gone once a share has paid")
      .field("game_end_total_coins", &IngameGui::game_end_total_coins)
      .field("game_end_total_time", &IngameGui::game_end_total_time)
      .field("game_end_enemies_killed", &IngameGui::game_end_enemies_killed)
      .field("level_failed_total_coins", &IngameGui::level_failed_total_coins)
      .field("level_failed_total_time", &IngameGui::level_failed_total_time)
      .field("level_failed_enemies_killed", &IngameGui::level_failed_enemies_killed)
      .field("double_coins_text", &IngameGui::double_coins_text)
      .field("rank_number", &IngameGui::rank_number)
      .field("game_status", &IngameGui::game_status, "the level was won")
      .field("enemies_killed", &IngameGui::enemies_killed)
      .field("level_coins", &IngameGui::level_coins, "coins this level paid")
      .field("level_rank_reward", &IngameGui::level_rank_reward)
      .operation("Remove_Ui_Buttons", &IngameGui::Remove_Ui_Buttons)
      .operation("Make_Ui_Buttons_True", &IngameGui::Make_Ui_Buttons_True)
      .operation("make_controls_false", &IngameGui::make_controls_false)
      .operation("Updates_ingame_coins", &IngameGui::Updates_ingame_coins)
      .operation("update_time_gui", &IngameGui::update_time_gui)
      .operation("medic_presssed", &IngameGui::medic_presssed)
      .operation("intant_power_btn_pressed", &IngameGui::intant_power_btn_pressed)
      .operation("butt_kick_pressed", &IngameGui::butt_kick_pressed)
      .operation("air_strike_pressed", &IngameGui::air_strike_pressed)
      .operation("back_of_store_ingame", &IngameGui::back_of_store_ingame)
      .operation("open_nec", &IngameGui::open_nec)
      .operation("game_pause", &IngameGui::game_pause)
      .operation("resume_pressed", &IngameGui::resume_pressed)
      .operation("open_help_panel", &IngameGui::open_help_panel)
      .operation("resume_help", &IngameGui::resume_help)
      .operation("DeactiveIngamePanel", &IngameGui::DeactiveIngamePanel)
      .operation("setActiveIngamePanel", &IngameGui::setActiveIngamePanel)
      .operation("Refresh_Hurricane", &IngameGui::Refresh_Hurricane)
      .operation("Refresh_Sword", &IngameGui::Refresh_Sword)
      .operation("music_clicked", &IngameGui::music_clicked)
      .operation("sound_clicked", &IngameGui::sound_clicked)
      .operation("ShowBossHealthBar", &IngameGui::ShowBossHealthBar)
      .operation("UpdateBossHealthBar", &IngameGui::UpdateBossHealthBar)
      .operation("HideOnDestroy", &IngameGui::HideOnDestroy)
      .operation("display_bullets", &IngameGui::display_bullets)
      .operation("reload_btn_active", &IngameGui::reload_btn_active)
      .operation("reload_btn_pressed", &IngameGui::reload_btn_pressed)
      .operation("FinishReload", &IngameGui::FinishReload)
      .operation("show_ad_with_date_checker", &IngameGui::show_ad_with_date_checker)
      .operation("show_ad_without_date_checker", &IngameGui::show_ad_without_date_checker)
      .operation("Show_Banner", &IngameGui::Show_Banner)
      .operation("Hide_Banner", &IngameGui::Hide_Banner)
      .operation("game_ended", &IngameGui::game_ended)
      .operation("calculate_scores", &IngameGui::calculate_scores)
      .operation("check_for_rank", &IngameGui::check_for_rank)
      .operation("reward_video_add_coins", &IngameGui::reward_video_add_coins)
      .operation("share_add_coins", &IngameGui::share_add_coins)
      .operation("next_btn_pressed", &IngameGui::next_btn_pressed)
      .operation("restart_btn_pressed", &IngameGui::restart_btn_pressed)
      .operation("home_btn_pressed", &IngameGui::home_btn_pressed)
      .operation("ok_pressed_doubled", &IngameGui::ok_pressed_doubled)
      .operation("ok_pressed_share_added_coins", &IngameGui::ok_pressed_share_added_coins)
      .operation("share_close_btn", &IngameGui::share_close_btn)
      .operation("rank_reward_show_back", &IngameGui::rank_reward_show_back)
      .operation("oprn_rate_check", &IngameGui::oprn_rate_check)
      .operation("check_is_heyzap_avail", &IngameGui::check_is_heyzap_avail)
      .operation("yes_or_no", &IngameGui::yes_or_no)
      .operation("rate_us_pressed", &IngameGui::rate_us_pressed)
      .operation("rate_us_clossed", &IngameGui::rate_us_clossed)
      .operation("simple_rate_us", &IngameGui::simple_rate_us)
      .operation("share_game", &IngameGui::share_game)
      .operation("simple_share", &IngameGui::simple_share)
      .operation("open_share_panel", &IngameGui::open_share_panel);
}

// Null both when no object has the tag and when the tagged object has no IngameGui, so callers
// must test the result.
IngameGui* IngameGui::Find(engine::Engine& engine) {
  engine::SceneObject* hud = engine.find_with_tag("ingamegui");
  return hud ? hud->get_component<IngameGui>() : nullptr;
}

void IngameGui::awake() {
  if (engine::SceneObject* ads = engine().find_with_tag("ads_obj")) ads_obj = ads;
  level_no = game_data::Instance(engine()).get_level_no();
  game_ended_bool = false;
  time_taken_to_com_level = 0;
  time_remain = 0;
  // The toggles show what is stored, so the first press changes what the player hears.
  auto& prefs = engine::preferences(engine());
  // Only a stored "yes" means muted; any other value leaves the music on. The sound below follows
  // the same rule.
  isMusicMute = prefs.get_string(pref_keys::kMusic) == "yes";
  isSoundMute = prefs.get_string(pref_keys::kSound) == "yes";
}

void IngameGui::start() {
  auto& prefs = engine::preferences(engine());
  // Gives the counter a first value of 0 and leaves an existing count alone, so it carries on from
  // level to level.
  if (!prefs.has_key(pref_keys::kNextBtnCounter)) prefs.set_int(pref_keys::kNextBtnCounter, 0);
  if (engine::SceneObject* hud = engine().find_with_tag("ingamegui"))
    game_manager_script = hud->get_component<GameManager>();
  level_no = game_data::Instance(engine()).level_no;
  game_ended_bool = false;
  // Must be loaded before the first Updates_ingame_coins, which adds to this copy and writes the
  // sum over the stored balance.
  total_coins = prefs.get_int(pref_keys::kTotalCoins);
  ShowCoins();
}

void IngameGui::update() {
  // Both cool-downs are stepped each frame, idle or not; RunCooldown decides from its flags
  // whether there is anything to do.
  RunCooldown(Hurricane());
  RunCooldown(Sword());
}

// --- Action buttons -------------------------------------------------------------------------

void IngameGui::Remove_Ui_Buttons() {
  SetButtonsActive(false);
}

void IngameGui::Make_Ui_Buttons_True() {
  SetButtonsActive(true);
}

void IngameGui::SetButtonsActive(bool active) {
  // The whole list switches together, so a button added to UI_Buttons_Game follows the others
  // without further code.
  for (const engine::ObjectRef& button : UI_Buttons_Game)
    engine::set_active(button, active);
}

void IngameGui::make_controls_false() {
  engine::set_active(controls, false);
}

// --- Counters -------------------------------------------------------------------------------

void IngameGui::ShowCoins() {
  ShowNumber(ingame_collect_coins, total_coins);
}

// Pays coins into two sums: the player's lasting balance and the current level's tally for the
// report. With a balance of 120 and a tally of 30, a payment of 50 leaves 170 and 80.
void IngameGui::Updates_ingame_coins(int coins) {
  // Saturating, so a sum beyond the int range stops at the limit; plain addition would overflow,
  // which is undefined for signed integers.
  total_coins = engine::mathf::saturating_add(total_coins, coins);
  auto& tally = GameManager::Statics(engine()).tally;
  tally.coins_paid = engine::mathf::saturating_add(tally.coins_paid, coins);
  ShowCoins();
  // Stored at once: a coin picked up stays the player's even if the level is lost or left.
  engine::preferences(engine()).set_int(pref_keys::kTotalCoins, total_coins);
}

// Refreshes the shown counts and their copies only. The item buttons decide from the stored
// preferences, so whoever changes a stored count has to call this to keep the HUD in step.
void IngameGui::set_items_gui_values(int power_value, int medic_pack_value, int butt_Kick) {
  total_power_packs = power_value;
  total_medic_packs = medic_pack_value;
  total_Butt_Kicks = butt_Kick;
  ShowNumber(power_count, power_value);
  ShowNumber(medi_kit_count, medic_pack_value);
  ShowNumber(Butt_Kick_Text, butt_Kick);
}

// Minutes and seconds with no hours: 75.9 gives 01:15, and 6000 gives 100:00, because the padding
// only adds a zero below ten and cuts nothing off.
std::string IngameGui::FormatLevelTime(float seconds) {
  const long whole = WholeSeconds(seconds);
  auto two_digits = [](long v) { return (v < 10 ? "0" : "") + std::to_string(v); };
  return two_digits(whole / 60) + ":" + two_digits(whole % 60);
}

void IngameGui::update_time_gui() {
  // After the end neither the text nor time_taken_to_com_level moves, so the results can use the
  // last time taken during play.
  if (game_ended_bool) return;
  if (engine::UiText* text = time_remain_text.get()) ShowLevelTime(*text);
  // Copied even when no clock text is set, since the level's time is needed without it.
  time_taken_to_com_level = time_remain;
}

void IngameGui::ShowLevelTime(engine::UiText& text) {
  // The clock reads whole seconds: while they stand and the text still holds what was written,
  // writing it again would change nothing.
  const long whole = WholeSeconds(time_remain);
  // Both tests are needed. Going from 12.3 to 12.8 seconds keeps the whole second at 12 and skips
  // the write, while the text comparison notices a label that something else has overwritten and
  // lets it be written again.
  if (whole == shown_seconds_ && text.get_text() == shown_time_) return;
  shown_time_ = FormatLevelTime(time_remain);
  shown_seconds_ = whole;
  text.set_text(shown_time_);
}

// --- Items ----------------------------------------------------------------------------------

void IngameGui::OpenStore(int tab) {
  // The voice stays off until back_of_store_ingame turns it on again, so the store has to be
  // closed through that method.
  engine::set_active(vocals_sound, false);
  engine::set_active(store_panel, true);
  // The store opens on its first tab; an item button asks for its own.
  engine::SceneObject* panel = store_panel.get();
  auto* store = panel ? panel->get_component<store_selection>() : nullptr;
  // The medic tab is that first tab, so asking for it needs no click. A panel without a
  // store_selection still opens, just without the tab change.
  if (store && tab != store_selection::kMedicTab) store->button_item_clicked(tab);
}

void IngameGui::medic_presssed() {
  // With no kit stored the press becomes a way into the store, and it returns before anything is
  // used or healed.
  if (engine::preferences(engine()).get_int(pref_keys::kPlayerMedic) <= 0) {
    OpenStore(store_selection::kMedicTab);
    return;
  }
  if (store_controller) store_controller->use_medic_kit();
  if (engine::SceneObject* player = engine().find_with_tag("Player")) {
    if (auto* health = player->get_component<HealthSystem>()) health->AddHealth(kMedicKitHeal);
  }
}

void IngameGui::intant_power_btn_pressed() {
  // Same rule as the medic button: an empty stock opens the store on the power tab and nothing is
  // launched.
  if (engine::preferences(engine()).get_int(pref_keys::kIntantPowerKill) <= 0) {
    OpenStore(store_selection::kPowerTab);
    return;
  }
  if (store_controller) store_controller->consume_power_strike();
  // The strike itself belongs to the launcher object; the HUD only tells it to begin.
  if (engine::SceneObject* launcher = intant_power_go.get()) launcher->send_message("StartCurrent");
}

void IngameGui::butt_kick_pressed() {
  // The stock is tested before the fighter is asked, because Butt_Kick would already throw a kick
  // that has not been paid for.
  if (engine::preferences(engine()).get_int(pref_keys::kButtKicks) <= 0) {
    OpenStore(store_selection::kButtKickTab);
    return;
  }
  engine::SceneObject* player = engine().find_with_tag("Player");
  auto* combat = player ? player->get_component<PlayerCombat>() : nullptr;
  // A kick the fighter cannot throw now (mid-attack, in the air) costs nothing.
  if (combat && combat->Butt_Kick() && store_controller) store_controller->use_Butt_Kick();
}

void IngameGui::air_strike_pressed() {
  // One aircraft at a time: presses are ignored while air_strike_plane still refers to one. No
  // stored count is checked here, unlike the other item buttons.
  if (air_strike_plane) return;
  engine::SceneObject* plane = air_strike.get();
  if (!plane) return;
  air_strike_plane = engine().instantiate(*plane);
  // Comes last, so a press that launches nothing makes no click.
  Click();
}

void IngameGui::back_of_store_ingame() {
  // The reverse of OpenStore. Neither of the two touches the time scale, so a change to one must
  // be matched in the other and nowhere else.
  engine::set_active(vocals_sound, true);
  engine::set_active(store_panel, false);
}

void IngameGui::open_nec() {
  engine::set_active(nec_panel, true);
}

// --- Adverts ------------------------------------------------------------------------------

void IngameGui::show_ad_with_date_checker(std::string ad_is) {
  // Both advert operations end in ShowInterstitial and differ only in the date gate.
  ShowInterstitial(engine(), ad_is, /*date_gated=*/true);
}

void IngameGui::show_ad_without_date_checker(std::string ad_is) {
  ShowInterstitial(engine(), ad_is, /*date_gated=*/false);
}

void IngameGui::Show_Banner() {
  BannerManager::Instance(engine()).Show_Banner();
}

void IngameGui::Hide_Banner() {
  BannerManager::Instance(engine()).Hide_Banner();
}

// --- Pause and help -------------------------------------------------------------------------

void IngameGui::Click() {
  menu_actions::Click(engine());
}

// Sets the handler's permission to use the stick. This is separate from SetJoystickTouchable,
// which decides whether the stick's images receive touches; the pause uses this one and the reload
// uses the other.
void IngameGui::SetJoystickUsable(bool usable) {
  if (engine::SceneObject* o = Joy_Stick.get()) {
    if (auto* handler = o->get_component<Joy_Stick_Handler>()) handler->Can_Use_Joystick = usable;
  }
}

// Whatever is switched here has to be switched back in resume_pressed: the banner, the joystick,
// the voice, the time scale and the panel. The advert has no counterpart there.
void IngameGui::game_pause() {
  Show_Banner();
  show_ad_without_date_checker("");
  SetJoystickUsable(false);
  engine::set_active(vocals_sound, false);
  engine().time().set_time_scale(0);
  engine::set_active(pause_panel, true);
  Click();
}

void IngameGui::resume_pressed() {
  Hide_Banner();
  engine::set_active(vocals_sound, true);
  // Time returns to normal speed, not to a remembered value.
  engine().time().set_time_scale(1);
  engine::set_active(pause_panel, false);
  Click();
  SetJoystickUsable(true);
}

// Stops time but leaves the voice and the joystick flag alone, so resume_help has only the panel
// and the time scale to deal with.
void IngameGui::open_help_panel() {
  engine().time().set_time_scale(0);
  engine::set_active(help_panel, true);
}

void IngameGui::resume_help() {
  engine::set_active(help_panel, false);
  // Opened from the pause panel, the help closes back onto it, the game still paused.
  const engine::SceneObject* pause = pause_panel.get();
  // Opened straight from play, the help lets time run again on closing. A HUD with no pause panel
  // counts as not paused.
  if (!pause || !pause->active_in_hierarchy()) engine().time().set_time_scale(1);
}

void IngameGui::DeactiveIngamePanel() {
  engine::set_active(ingame_panel, false);
}

void IngameGui::setActiveIngamePanel() {
  engine::set_active(ingame_panel, true);
}

// --- Power cool-downs -----------------------------------------------------------------------

void IngameGui::Refresh_Hurricane() {
  // Each power has its own overlay, wait time and timer object; the tag passed here picks the
  // timer.
  StartCooldown(Hurricane(), "Time_Controller");
}

void IngameGui::Refresh_Sword() {
  StartCooldown(Sword(), "Time_Controller_sword");
}

// Arms a cool-down that RunCooldown then carries out frame by frame. Calling it during a running
// cool-down starts the wait again from a full overlay.
void IngameGui::StartCooldown(Cooldown c, std::string_view timer_tag) {
  if (engine::UiImage* overlay = c.overlay.get()) {
    overlay->raycast_target = true;  // blocks the button beneath while it cools down
    // A full overlay is the starting point: RunCooldown measures progress by the fill amount,
    // draining it from 1 to 0.
    overlay->set_fill_amount(1);
    overlay->color.a = 0.5f;
  }
  c.remaining = c.wait_time;
  if (engine::SceneObject* timer = engine().find_with_tag(timer_tag))
    timer->send_message("Start_Work");
  c.waiting = true;
  // Clearing this lets the finishing step in RunCooldown run again; left set, the overlay would
  // stay over the button after draining.
  c.once = false;
}

// The fill amount itself is the progress, so without an overlay there is nothing to run.
void IngameGui::RunCooldown(Cooldown c) {
  engine::UiImage* overlay = c.overlay.get();
  if (!overlay) return;
  // Each frame removes its share of the wait: with a wait of 10 seconds, a frame of 0.02 seconds
  // takes off 0.002, so the overlay empties after about 500 such frames. The test on wait_time
  // keeps the division from dividing by zero.
  if (c.waiting && c.wait_time > 0)
    overlay->set_fill_amount(overlay->fill_amount -
                             static_cast<float>(engine().time().delta_time()) / c.wait_time);
  // The comparison is with exactly 0, so it depends on set_fill_amount stopping there when the
  // last step overshoots. The once flag limits the clean-up to a single frame. An overlay that is
  // empty from the beginning, with the flag clear, also passes here and is made transparent and
  // untouchable at once.
  if (overlay->fill_amount == 0 && !c.once) {
    c.waiting = false;
    c.once = true;
    overlay->color.a = 0;
    // Gives touches back to the button beneath, undoing what StartCooldown set.
    overlay->raycast_target = false;
  }
}

// --- Toggles --------------------------------------------------------------------------------

void IngameGui::music_clicked(engine::SceneObject* button_clicked) {
  Click();
  // Flipped before it is stored, so StoreMute receives the new state: pressing while the music
  // plays stores true. awake has read the stored value, so the first press already goes the right
  // way.
  isMusicMute = !isMusicMute;
  StoreMute(engine(), AudioKind::kMusic, isMusicMute);
  // The stored setting changes even when no button is passed; only the picture swap needs one.
  if (button_clicked) button_clicked->send_message("sprite_swap");
}

// Works like music_clicked for the sound setting, but sends its button a different message and
// makes no click.
void IngameGui::sound_clicked(engine::SceneObject* sound_btnClicked) {
  isSoundMute = !isSoundMute;
  StoreMute(engine(), AudioKind::kSound, isSoundMute);
  if (sound_btnClicked) sound_btnClicked->send_message("sprite_swap2");
}

// --- Boss bar and bullets -------------------------------------------------------------------

void IngameGui::ShowBossHealthBar() {
  engine::set_active(BossHealthBar, true);
}

void IngameGui::UpdateBossHealthBar(float percentage) {
  // Used directly as the fill amount, so despite its name the value is a fraction: 0.25 shows a
  // quarter of the bar.
  if (engine::UiImage* fill = boss_image_bar_to_fill.get()) fill->set_fill_amount(percentage);
  // The empty bar stays visible for two seconds before it goes. A second report of 0 only
  // schedules another hide, which changes nothing once the bar is gone.
  if (percentage == 0) invoke("HideOnDestroy", 2.0);
}

void IngameGui::HideOnDestroy() {
  engine::set_active(BossHealthBar, false);
}

void IngameGui::SetJoystickTouchable(bool touchable) {
  // The base and the handle receive touches separately, so both must change together; locking one
  // alone would leave the other able to catch a finger.
  for (const engine::ObjectRef* ref : {&Joy_stick, &Joy_stick_handle}) {
    if (engine::SceneObject* o = ref->get()) {
      if (auto* image = o->get_component<engine::UiImage>()) image->raycast_target = touchable;
    }
  }
}

void IngameGui::display_bullets(int i) {
  ShowNumber(bullets, i);
  // Must be read before the next line changes the button. A button still up means the gun had run
  // empty, so a new count arriving now ends the reload and frees the stick. With the button down
  // the stick is left as it is.
  if (reload_btn && reload_btn->active_in_hierarchy()) SetJoystickTouchable(true);
  // The button shows at exactly 0 and goes at any other count. For example, a count of 0 brings it
  // up, and a following count of 12 first unlocks the stick above and then hides it here.
  engine::set_active(reload_btn, i == 0);
}

void IngameGui::reload_btn_active() {
  // Locks the stick's images; display_bullets frees them when the next count arrives with the
  // reload button up.
  SetJoystickTouchable(false);
}

void IngameGui::reload_btn_pressed() {
  SetJoystickTouchable(false);
  // One reload at a time: further presses during the delay neither restart it nor queue a second
  // one.
  if (!is_invoking("FinishReload")) invoke("FinishReload", kReloadSeconds);
  Click();
}

void IngameGui::FinishReload() {
  engine::SceneObject* player = engine().find_with_tag("Player");
  auto* combat = player ? player->get_component<PlayerCombat>() : nullptr;
  if (combat) {
    // Equipping the gun again is what completes the reload. The stick is not freed in this branch;
    // display_bullets does that.
    combat->equipWeapon(combat->Gun);
  } else {
    SetJoystickTouchable(true);  // nobody to reload for: the stick is not left locked
  }
}

// The HUD type is added directly and the rest through their own register functions, so a new level
// component needs its function called from here to be registered along with them.
void register_level_types(engine::TypeRegistry& registry) {
  registry.add<IngameGui>();
  register_game_manager_types(registry);
  register_fade_manager_types(registry);
  register_game_starter_types(registry);
  register_time_controller_types(registry);
  register_fighter_hud_links_types(registry);
  register_ingame_player_image_name_types(registry);
  register_loading_text_types(registry);
  register_level_music_types(registry);
  register_reward_video_interface_types(registry);
  register_focus_loss_pause_types(registry);
  register_touch_controls_visibility_types(registry);
  register_touch_controls_layout_types(registry);
  register_control_prompt_types(registry);
  register_level_init_types(registry);
}

}  // namespace game
