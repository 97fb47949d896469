/*
 * Runs the main menu: prepares the stored defaults, picks the panel to open with, and answers the
 * buttons by swapping panels, storing choices and passing messages on. awake and start set the
 * visit up, and from then on the handlers are independent entry points that share the panel
 * references, the mute flags and `once`. Choices that must outlive the visit go to the
 * preferences, while the chosen level goes to game_data before the loading panel is told to start.
 * Banner and interstitial requests leave as messages to this same object and come back in through
 * the operations bound below.
 */
#include "menus/main_menu_controller.h"

#include <string>

#include "engine/anim/animator.h"
#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/physics/physics_system.h"
#include "engine/platform/application.h"
#include "engine/platform/preferences.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_system.h"
#include "localisation/language_changer_manager.h"
#include "menus/audio_settings.h"
#include "menus/main_menu_statics.h"
#include "menus/menu_actions.h"
#include "menus/set_level_no.h"
#include "progress/game_data.h"
#include "progress/pref_keys.h"
#include "promo/banner_manager.h"
#include "promo/links.h"

namespace game {

namespace {

using menu_actions::IsShown;

// The stored form of the two mute settings. Reading compares with "yes" exactly, so a missing or
// different text counts as playing.
constexpr std::string_view kMuted = "yes";
constexpr std::string_view kPlaying = "no";

// The first object at or below `object` with a component of the registered type `type_name`.
engine::SceneObject* FindWithComponent(engine::SceneObject& object, std::string_view type_name) {
  // An inactive object ends the search of its whole branch, so a component on a hidden object is
  // not found. The object itself is tested before its children, and children are searched depth
  // first in their order.
  if (!object.active_in_hierarchy()) return nullptr;
  if (object.get_component(type_name)) return &object;
  for (engine::SceneObject* child : object.children()) {
    if (engine::SceneObject* found = FindWithComponent(*child, type_name)) return found;
  }
  return nullptr;
}

// Tries the roots in order and stops at the first match; null means that no active object carries
// the component.
engine::SceneObject* FindInScene(engine::Engine& engine, std::string_view type_name) {
  for (engine::SceneObject* root : engine.root_objects()) {
    if (engine::SceneObject* found = FindWithComponent(*root, type_name)) return found;
  }
  return nullptr;
}

// Reaches one animator, on the object or below it, and does nothing when there is none.
void SetAnimatorEnabled(engine::SceneObject& object, bool enabled) {
  if (auto* animator = object.get_component_in_children<engine::Animator>(true))
    animator->set_enabled(enabled);
}

// Every object at or below `object`, itself first.
void SwitchOffAnimatorsUnder(engine::SceneObject& object) {
  // One call switches off a single animator, so the walk repeats it for every descendant. Without
  // the recursion, a group holding several animated buttons would keep all but one of them
  // running.
  SetAnimatorEnabled(object, false);
  for (engine::SceneObject* child : object.children())
    SwitchOffAnimatorsUnder(*child);
}

}  // namespace

// The operation names are also message names: ShowBanner, HideBanner and RequestInterstitial send
// "Show_Banner", "Hide_Banner" and "show_ad_with_date_checker" to this object. Renaming one of
// these here without its sender cuts that path, and nothing at compile time would tell, as both
// sides are plain text.
void main_menu_1::bind(engine::TypeBuilder<main_menu_1>& type) {
  type.field("isMusicMute", &main_menu_1::isMusicMute, "mirrors \"Music\" (\"yes\": muted)")
      .field("isSoundMute", &main_menu_1::isSoundMute, "mirrors \"Sound\" (\"yes\": muted)")
      .field("close_btn", &main_menu_1::close_btn, "hidden while the level selection is open")
      .field("level_selection_panel", &main_menu_1::level_selection_panel)
      .field("setting_menu_panel", &main_menu_1::setting_menu_panel)
      .field("main_menu_panel", &main_menu_1::main_menu_panel)
      .field("Weapon_Selection", &main_menu_1::Weapon_Selection)
      .field("character_selection", &main_menu_1::character_selection)
      .field("rate_us_panel", &main_menu_1::rate_us_panel)
      .field("store_panel", &main_menu_1::store_panel)
      .field("loading_panel", &main_menu_1::loading_panel, "carries the loading_text")
      .field("nec_panel", &main_menu_1::nec_panel, "the not-enough-coins panel")
      .field("want_to_rate", &main_menu_1::want_to_rate, "the enjoy-the-game question")
      .field("share_panel", &main_menu_1::share_panel)
      .field("total_coins", &main_menu_1::total_coins, "read from \"total_coins\" at start")
      .field("level_no", &main_menu_1::level_no, "the level being started")
      .field("levels_unlocked", &main_menu_1::levels_unlocked)
      .field("once", &main_menu_1::once, "the exit button showed the rate-us panel this visit")
      .field("anim", &main_menu_1::anim, "decorations switched off when Play is pressed")
      .field("languages_panel", &main_menu_1::languages_panel)
      .operation("play_btn_presssed", &main_menu_1::play_btn_presssed)
      .operation("play_btn_presssed_G3", &main_menu_1::play_btn_presssed_G3)
      .operation("open_character_selection", &main_menu_1::open_character_selection)
      .operation("back_pressed_character", &main_menu_1::back_pressed_character)
      .operation("open_weapon_selection", &main_menu_1::open_weapon_selection)
      .operation("back_of_level_selection_pressed", &main_menu_1::back_of_level_selection_pressed)
      .operation("open_store", &main_menu_1::open_store)
      .operation("nec_open", &main_menu_1::nec_open)
      .operation("setting_btn_pressed", &main_menu_1::setting_btn_pressed)
      .operation("back_of_settings_panel", &main_menu_1::back_of_settings_panel)
      .operation("level_btn_pressed", &main_menu_1::level_btn_pressed)
      .operation("level_btn_pressed_2", &main_menu_1::level_btn_pressed_2)
      .operation("play_btn_level", &main_menu_1::play_btn_level)
      .operation("LockedButtonClicked", &main_menu_1::LockedButtonClicked)
      .operation("language_change", &main_menu_1::language_change)
      .operation("language_selection_panel", &main_menu_1::language_selection_panel)
      .operation("language_has_been_changed", &main_menu_1::language_has_been_changed)
      .operation("exit_rate", &main_menu_1::exit_rate)
      .operation("Show_Banner", &main_menu_1::Show_Banner)
      .operation("Hide_Banner", &main_menu_1::Hide_Banner)
      .operation("show_ad_with_date_checker", &main_menu_1::show_ad_with_date_checker)
      .operation("show_ad_without_date_checker", &main_menu_1::show_ad_without_date_checker)
      .operation("yes_or_no", &main_menu_1::yes_or_no)
      .operation("show_pop_up", &main_menu_1::show_pop_up)
      .operation("close_btn_rate_us", &main_menu_1::close_btn_rate_us)
      .operation("close_btn_share_us", &main_menu_1::close_btn_share_us)
      .operation("close_share_btn", &main_menu_1::close_share_btn)
      .operation("rate_us_main_menu", &main_menu_1::rate_us_main_menu)
      .operation("close_exit_prompt", &main_menu_1::close_exit_prompt)
      .operation("more_game_pressed", &main_menu_1::more_game_pressed)
      .operation("more_game_pressed_1", &main_menu_1::more_game_pressed_1)
      .operation("fb_link", &main_menu_1::fb_link)
      .operation("privacy_link", &main_menu_1::privacy_link)
      .operation("simple_share", &main_menu_1::simple_share)
      .operation("music_clicked", &main_menu_1::music_clicked)
      .operation("music_clicked_on", &main_menu_1::music_clicked_on)
      .operation("music_clicked_off", &main_menu_1::music_clicked_off)
      .operation("sound_clicked", &main_menu_1::sound_clicked)
      .operation("sound_clicked_on", &main_menu_1::sound_clicked_on)
      .operation("sound_clicked_off", &main_menu_1::sound_clicked_off)
      .operation("exit", &main_menu_1::exit)
      .operation("update_coins", &main_menu_1::update_coins);
}

// --- Opening --------------------------------------------------------------------------------

void main_menu_1::awake() {
  engine().time().set_time_scale(1);  // a level may have left time frozen
  engine::Screen::of(engine()).set_target_frame_rate(kMenuFrameRate);
}

void main_menu_1::start() {
  // The level buttons' 2D bodies must stay where the grid puts them.
  if (auto* physics = engine().system<engine::PhysicsSystem>())
    physics->physics_2d().set_gravity({0, 0});
  // Must come before the reads below, so that on a first start the music and sound keys already
  // hold "no" when the flags are taken from them.
  CreateStoredDefaults();
  auto& prefs = engine::preferences(engine());
  isMusicMute = prefs.get_string(pref_keys::kMusic) == kMuted;
  isSoundMute = prefs.get_string(pref_keys::kSound) == kMuted;
  level_no = game_data::Instance(engine()).get_level_no();
  ChooseFirstPanel();
  auto& screen = engine::Screen::of(engine());
  screen.set_sleep_timeout(-1);
  screen.set_orientation(engine::ScreenOrientation::kAuto);
  total_coins = prefs.get_int(pref_keys::kTotalCoins);
}

// Fills in only the keys that do not exist yet, so values stored by earlier runs survive each
// opening of the menu.
void main_menu_1::CreateStoredDefaults() {
  auto& prefs = engine::preferences(engine());
  for (std::string_view key :
       {pref_keys::kIntantPowerKill, pref_keys::kPlayerMedic, pref_keys::kFirstTime}) {
    if (!prefs.has_key(key)) prefs.set_int(key, 0);
  }
  for (std::string_view key : {pref_keys::kMusic, pref_keys::kSound}) {
    if (!prefs.has_key(key)) prefs.set_string(key, kPlaying);
  }
}

// The order of the tests matters: a return from a level wins over the language question, and that
// branch stores no language. The first-start branch stores the language id before the player has
// chosen, so the question opens by itself just once; a player who closes the game without
// answering gets the main panel next time.
void main_menu_1::ChooseFirstPanel() {
  auto& statics = engine().statics<MainMenuStatics>();
  auto& prefs = engine::preferences(engine());
  if (statics.coming_from_inner_scene) {
    // Back from a level's "next": straight on to the next level.
    engine::set_active(main_menu_panel, false);
    engine::set_active(level_selection_panel, true);
    // Cleared once used, otherwise every later opening of the menu in this run would skip to the
    // level selection.
    statics.coming_from_inner_scene = false;
  } else if (prefs.has_key(pref_keys::kLanguageSelected)) {
    engine::set_active(languages_panel, false);
    engine::set_active(main_menu_panel, true);
    HideBanner();
  } else {
    // A first start: English until the player picks a language.
    prefs.set_int(pref_keys::kLanguageSelected, kFirstLanguage);
    engine::set_active(languages_panel, true);
    engine::set_active(main_menu_panel, false);
    ShowBanner();
  }
}

// --- Panels ---------------------------------------------------------------------------------

void main_menu_1::play_btn_presssed() {
  // Goes straight to the level selection and hides the close button with it;
  // back_of_level_selection_pressed is what brings that button back.
  engine::set_active(main_menu_panel, false);
  engine::set_active(level_selection_panel, true);
  Click();
  for (const engine::ObjectRef& decoration : anim)
    engine::set_active(decoration, false);
  engine::set_active(close_btn, false);
}

// The variant of Play that puts the fighter screen before the level selection. The close button
// stays as it is, since it is hidden only for the level selection.
void main_menu_1::play_btn_presssed_G3() {
  engine::set_active(main_menu_panel, false);
  engine::set_active(character_selection, true);
  Click();
  for (const engine::ObjectRef& decoration : anim)
    engine::set_active(decoration, false);
}

void main_menu_1::open_character_selection() {
  // The fighter screen shows 3D models, which a camera canvas draws in front of.
  if (auto* canvas = object().get_component_in_parent<engine::Canvas>()) {
    canvas->render_mode = engine::CanvasRenderMode::kScreenCamera;
    // With no main camera the canvas still changes mode but keeps whatever camera it had.
    if (engine::Camera* camera = engine::Camera::main(engine())) canvas->camera = camera->object();
  }
  engine::set_active(main_menu_panel, false);
  engine::set_active(character_selection, true);
  Click();
}

void main_menu_1::back_pressed_character() {
  HideBanner();
  engine::set_active(character_selection, false);
  engine::set_active(main_menu_panel, true);
}

void main_menu_1::open_weapon_selection() {
  // The fighter screen is told, not hidden, so it stays active while the weapon selection is open.
  TellCharacterSelection("make_character_disable");
  engine::set_active(Weapon_Selection, true);
  Click();
}

// Returns to the fighter screen and not to the main panel, whichever Play handler opened the level
// selection.
void main_menu_1::back_of_level_selection_pressed() {
  engine::set_active(level_selection_panel, false);
  engine::set_active(character_selection, true);
  engine::set_active(close_btn, true);
  Click();
}

void main_menu_1::open_store() {
  Click();
  // A store that is already showing is left alone; the fighter screen is told in either case.
  if (!IsShown(store_panel)) engine::set_active(store_panel, true);
  TellCharacterSelection("make_character_disable");
}

// Sends the fighter screen a different message from the one open_store and open_weapon_selection
// use, so the two must not be merged.
void main_menu_1::nec_open() {
  if (!IsShown(nec_panel)) engine::set_active(nec_panel, true);
  TellCharacterSelection("Disable_EveryThing");
  Click();
}

// Opening the settings shows the banner and asks for an interstitial; back_of_settings_panel
// undoes only the banner and the panel swap.
void main_menu_1::setting_btn_pressed() {
  ShowBanner();
  Click();
  engine::set_active(main_menu_panel, false);
  engine::set_active(setting_menu_panel, true);
  RequestInterstitial();
}

void main_menu_1::back_of_settings_panel() {
  HideBanner();
  Click();
  engine::set_active(setting_menu_panel, false);
  engine::set_active(main_menu_panel, true);
}

// A message for a hidden or unassigned fighter screen is dropped, not kept for later. IsShown is
// true only for a reference that resolves, which is why get() can be used without a second test.
void main_menu_1::TellCharacterSelection(std::string_view message) {
  if (IsShown(character_selection)) character_selection.get()->send_message(message);
}

// --- Levels ---------------------------------------------------------------------------------

void main_menu_1::level_btn_pressed(int level_no_pressed) {
  // The number is kept here and in the shared game_data before loading begins, because the scene
  // is the same for every button: pressing level 7 stores 7 and still loads scene "1". Storing it
  // after play_btn_level would let the load begin with the previous number.
  level_no = level_no_pressed;
  game_data::Instance(engine()).level_no = level_no_pressed;
  engine::set_active(level_selection_panel, false);
  play_btn_level();
  engine().time().set_time_scale(0);  // nothing moves behind the loading panel
  Click();
}

// Takes no argument, so it finds the level through the UI's selected object. A missing UI system,
// no selection and a button without SetLevelNo all end in the same null, which logs a warning and
// leaves the stored level and the panels untouched.
void main_menu_1::level_btn_pressed_2() {
  auto* ui = engine().system<engine::UiSystem>();
  engine::SceneObject* pressed = ui ? ui->selected_object() : nullptr;
  SetLevelNo* level = pressed ? pressed->get_component<SetLevelNo>() : nullptr;
  if (!level) {
    engine().log().warning("main_menu_1: the pressed button has no SetLevelNo; no level starts");
    return;
  }
  level_btn_pressed(level->LevelNum);
}

// The panel is activated first and then sent the scene name, so the receiver is already showing
// when it is asked to load. This method loads nothing itself: with no loading panel assigned, no
// scene starts.
void main_menu_1::play_btn_level() {
  engine::set_active(loading_panel, true);
  if (engine::SceneObject* panel = loading_panel.get())
    panel->send_message("start_loading", std::string(kLevelScene));
}

// Takes the place of the ordinary click for a locked button; no level is stored and no panel
// changes.
void main_menu_1::LockedButtonClicked() {
  menu_actions::SendToMainCamera(engine(), "LockedClick");
}

// --- Languages ------------------------------------------------------------------------------

void main_menu_1::language_change() {
  ShowBanner();
  engine::set_active(languages_panel, true);
  engine::set_active(main_menu_panel, false);
  Click();
}

void main_menu_1::language_selection_panel(int lang_id) {
  // The id is stored before the dictionary is told, because that call carries no id, and before
  // the main panel shows, because its texts translate at that moment. Without a dictionary the
  // choice is still stored.
  engine::preferences(engine()).set_int(pref_keys::kLanguageSelected, lang_id);
  if (auto* dictionary = Language_Changer_Manager::Instance(engine()))
    dictionary->language_has_been_changed();
  engine::set_active(languages_panel, false);
  engine::set_active(main_menu_panel, true);  // its texts translate as it shows
  Click();
}

// Stores no language; it moves the highlight to the pressed button, hides the banner and returns
// to the main panel.
void main_menu_1::language_has_been_changed() {
  auto* ui = engine().system<engine::UiSystem>();
  if (engine::SceneObject* pressed = ui ? ui->selected_object() : nullptr) {
    // The pressed button lies under this parent too, so its animator goes off with the others and
    // has to be switched on afterwards; in the reverse order nothing would stay highlighted.
    if (engine::SceneObject* group = pressed->parent()) SwitchOffAnimatorsUnder(*group);
    SetAnimatorEnabled(*pressed, true);
  }
  HideBanner();
  engine::set_active(languages_panel, false);
  engine::set_active(main_menu_panel, true);
  Click();
}

// --- Leaving, rating and sharing ------------------------------------------------------------

void main_menu_1::exit_rate() {
  Click();
  engine::set_active(main_menu_panel, false);
  RequestInterstitial();
  // With a stored -1 the first press asks the question, and a second press in the same visit finds
  // `once` set, fails the test for 1 and quits. A stored 0 quits on the first press, and a stored
  // 1 opens the rating each time. The interstitial was requested above, whichever way this goes.
  const int answer = engine::preferences(engine()).get_int(pref_keys::kYesNoRateUs);
  if (!once && answer == kRateUsNeverAnswered) {
    // Never asked: whether they enjoy the game comes first, in front of the rating.
    engine::set_active(want_to_rate, true);
    engine::set_active(rate_us_panel, true);
    once = true;
    return;
  }
  if (answer == 1) {
    engine::set_active(want_to_rate, false);
    engine::set_active(rate_us_panel, true);
    return;
  }
  Quit();
}

// Values other than 0 and 1 are ignored and leave the question open. The answer is stored before
// acting on it, as exit_rate reads it on later presses; 1 goes on to the rating, 0 quits.
void main_menu_1::yes_or_no(int temp) {
  if (temp != 0 && temp != 1) return;
  engine::set_active(want_to_rate, false);
  engine::preferences(engine()).set_int(pref_keys::kYesNoRateUs, temp);
  if (temp == 1)
    engine::set_active(rate_us_panel, true);
  else
    Quit();
}

void main_menu_1::show_pop_up() {
  engine::set_active(rate_us_panel, true);
}

// Closing the rating this way completes the exit the player asked for; close_exit_prompt is the
// handler that stays in the game.
void main_menu_1::close_btn_rate_us() {
  Click();
  Quit();
}

void main_menu_1::close_btn_share_us() {
  Click();
  Quit();
}

void main_menu_1::close_share_btn() {
  Click();
  engine::set_active(share_panel, false);
  Quit();
}

// Records that the button was pressed, before the link opens, and so says nothing about whether a
// rating was given.
void main_menu_1::rate_us_main_menu() {
  Click();
  engine::preferences(engine()).set_int(pref_keys::kRateUsPressed, 1);
  OpenPromoLink(engine(), "rate");
}

// Leaves `once` and the stored answer alone, so a player who has still not answered quits on the
// next exit press of this visit.
void main_menu_1::close_exit_prompt() {
  Click();
  engine::set_active(rate_us_panel, false);
  engine::set_active(main_menu_panel, true);
}

// The text passed here and in the next three handlers is the name of a link, not an address.
void main_menu_1::more_game_pressed() {
  Click();
  OpenLink("more_games");
}

void main_menu_1::more_game_pressed_1() {
  Click();
  OpenLink("more_games_1");
}

void main_menu_1::fb_link() {
  Click();
  OpenLink("social");
}

void main_menu_1::privacy_link() {
  Click();
  OpenLink("privacy");
}

void main_menu_1::simple_share() {
  // The component is looked up by its registered name and must be on an active object. When none
  // is found, the press only clicks.
  if (engine::SceneObject* share = FindInScene(engine(), "Share"))
    share->send_message("share_game");
  Click();
}

// --- Music and sound ------------------------------------------------------------------------

void main_menu_1::music_clicked(engine::SceneObject* button) {
  Click();
  SetMusicMute(!isMusicMute, button);
}

// "Off" means muted. The guard comes before the click, so pressing the state that already holds is
// silent and sends no sprite swap, which would otherwise be able to put the button's picture out
// of step.
void main_menu_1::music_clicked_off(engine::SceneObject* button) {
  if (isMusicMute) return;
  Click();
  SetMusicMute(true, button);
}

void main_menu_1::music_clicked_on(engine::SceneObject* button) {
  if (!isMusicMute) return;
  Click();
  SetMusicMute(false, button);
}

// The three sound handlers send no click, unlike the music ones.
void main_menu_1::sound_clicked(engine::SceneObject* button) {
  SetSoundMute(!isSoundMute, button);
}

void main_menu_1::sound_clicked_on(engine::SceneObject* button) {
  if (isSoundMute) SetSoundMute(false, button);
}

void main_menu_1::sound_clicked_off(engine::SceneObject* button) {
  if (!isSoundMute) SetSoundMute(true, button);
}

// Every change of the music setting made here passes through this method, which keeps the flag and
// the stored value equal. The button is told last, when both already hold the new state, and may
// be null.
void main_menu_1::SetMusicMute(bool muted, engine::SceneObject* button) {
  isMusicMute = muted;
  StoreMute(engine(), AudioKind::kMusic, muted);
  if (button) button->send_message("sprite_swap");
}

// Works like SetMusicMute, but the button gets "sprite_swap2"; the two messages are not
// interchangeable.
void main_menu_1::SetSoundMute(bool muted, engine::SceneObject* button) {
  isSoundMute = muted;
  StoreMute(engine(), AudioKind::kSound, muted);
  if (button) button->send_message("sprite_swap2");
}

// --- Messages to other screens --------------------------------------------------------------

void main_menu_1::Click() {
  menu_actions::Click(engine());
}

void main_menu_1::Show_Banner() {
  BannerManager::Instance(engine()).Show_Banner();
}

void main_menu_1::Hide_Banner() {
  BannerManager::Instance(engine()).Hide_Banner();
}

// Differs from the next operation only in the date gate; the caller's text is handed on unchanged.
void main_menu_1::show_ad_with_date_checker(std::string ad_is) {
  ShowInterstitial(engine(), ad_is, /*date_gated=*/true);
}

void main_menu_1::show_ad_without_date_checker(std::string ad_is) {
  ShowInterstitial(engine(), ad_is, /*date_gated=*/false);
}

void main_menu_1::ShowBanner() {
  object().send_message("Show_Banner");
}

void main_menu_1::HideBanner() {
  object().send_message("Hide_Banner");
}

// The argument is built as a std::string to match the parameter of the bound operation.
void main_menu_1::RequestInterstitial() {
  object().send_message("show_ad_with_date_checker", std::string());
}

void main_menu_1::OpenLink(std::string_view link) {
  OpenPromoLink(engine(), link);
}

// The exit, rating and sharing handlers that leave the game all end here.
void main_menu_1::Quit() {
  engine::application(engine()).quit();
}

void register_main_menu_1_types(engine::TypeRegistry& registry) {
  registry.add<main_menu_1>();
}

}  // namespace game
