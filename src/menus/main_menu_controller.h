#pragma once
// main_menu_1, the main menu's controller: owns the menu's panels and handles every menu button.
// Each handler is bound to its button in the scene and switches panels by showing and hiding
// objects; nearly every one plays the click sound by sending "Click" to the main camera.
//
// Banners and advert requests go by named message to this object ("Show_Banner",
// "Hide_Banner", "show_ad_with_date_checker"), whose own operations hand them to the banner
// manager and the advert service. Outbound links (rate, more games, social, privacy) open the
// class-wide `links` through the application's open-address gate. What belongs to screens
// built elsewhere goes there by named message: the share to the scene's `Share`; the fighter
// screen's "make_character_disable" and "Disable_EveryThing" to that screen.

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/type_registry.h"

namespace game {

class main_menu_1 : public engine::Component {
 public:
  static constexpr std::string_view kTypeName = "main_menu_1";
  static void bind(engine::TypeBuilder<main_menu_1>& type);

  // The level scene every level button starts.
  static constexpr std::string_view kLevelScene = "1";
  static constexpr int kMenuFrameRate = 60;
  static constexpr int kFirstLanguage = 1;  // English
  static constexpr int kRateUsNeverAnswered = -1;

  void awake() override;
  void start() override;

  // Panels.
  void play_btn_presssed();
  void play_btn_presssed_G3();
  void open_character_selection();
  void back_pressed_character();
  void open_weapon_selection();
  void back_of_level_selection_pressed();
  void open_store();
  void nec_open();
  void setting_btn_pressed();
  void back_of_settings_panel();

  // Levels.
  void level_btn_pressed(int level_no_pressed);
  // Starts the level of the SetLevelNo on the button just pressed.
  void level_btn_pressed_2();
  void play_btn_level();
  void LockedButtonClicked();

  // Languages.
  void language_change();
  void language_selection_panel(int lang_id);
  void language_has_been_changed();

  // Leaving, rating and sharing. The exit asks a player who never answered whether they enjoy
  // the game (`want_to_rate`, in front of the rate-us pop-up) once a visit; a player who said
  // yes gets the rate-us pop-up on every exit, one who said no leaves at once.
  void exit_rate();
  // The banner and the interstitials (the date-gated one waits for the release date).
  void Show_Banner();
  void Hide_Banner();
  void show_ad_with_date_checker(std::string ad_is);
  void show_ad_without_date_checker(std::string ad_is);
  void yes_or_no(int temp);
  void show_pop_up();
  void close_btn_rate_us();
  void close_btn_share_us();
  void close_share_btn();
  void rate_us_main_menu();
  // The exit prompt's way back: the prompt goes and the main panel returns, nothing quits.
  void close_exit_prompt();
  void more_game_pressed();
  void more_game_pressed_1();
  void fb_link();
  void privacy_link();
  void simple_share();

  // Music and sound toggles, each given the pressed button.
  void music_clicked(engine::SceneObject* button);
  void music_clicked_on(engine::SceneObject* button);
  void music_clicked_off(engine::SceneObject* button);
  void sound_clicked(engine::SceneObject* button);
  void sound_clicked_on(engine::SceneObject* button);
  void sound_clicked_off(engine::SceneObject* button);

  // Kept for buttons bound to them; they have nothing to do.
  void exit() {}
  void update_coins() {}

  bool isMusicMute = false;
  bool isSoundMute = false;
  engine::ObjectRef close_btn;
  engine::ObjectRef level_selection_panel;
  engine::ObjectRef setting_menu_panel;
  engine::ObjectRef main_menu_panel;
  engine::ObjectRef Weapon_Selection;
  engine::ObjectRef character_selection;
  engine::ObjectRef rate_us_panel;
  engine::ObjectRef store_panel;
  engine::ObjectRef loading_panel;
  engine::ObjectRef nec_panel;
  engine::ObjectRef want_to_rate;
  engine::ObjectRef share_panel;
  int total_coins = 0;
  int level_no = 0;
  int levels_unlocked = 1;
  bool once = false;
  std::vector<engine::ObjectRef> anim;
  engine::ObjectRef languages_panel;

 private:
  void Click();
  void ShowBanner();
  void HideBanner();
  void RequestInterstitial();
  void OpenLink(std::string_view link);
  void Quit();
  void ChooseFirstPanel();
  void CreateStoredDefaults();
  // Sends `message` to the fighter screen when it is showing.
  void TellCharacterSelection(std::string_view message);
  void SetMusicMute(bool muted, engine::SceneObject* button);
  void SetSoundMute(bool muted, engine::SceneObject* button);
};

void register_main_menu_1_types(engine::TypeRegistry& registry);

}  // namespace game
