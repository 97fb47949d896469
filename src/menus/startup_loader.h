#pragma once
// preloadingscene, the start-up scene's loader. It asks for (or finds) the player's advertising
// consent, starts the advert service, creates the stored defaults a first start needs, and loads
// the main menu in the background behind a loading bar that always runs its full time; when the bar
// is full the menu is let in.

#include <string_view>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/type_registry.h"
#include "engine/platform/scene_loader.h"

namespace game {

// Class-wide: whether the stored country is ignored (testing builds), which the language
// button and the release-date check consult. False until the loader wakes, as in a release.
struct PreloadingSceneStatics {
  bool ignore_country = false;
};

class preloadingscene : public engine::Component {
 public:
  static constexpr std::string_view kTypeName = "preloadingscene";
  static void bind(engine::TypeBuilder<preloadingscene>& type);

  static constexpr std::string_view kMainMenuScene = "main_menu";
  static constexpr int kReleaseCoins = 10;
  static constexpr int kDevelopmentCoins = 999999;
  static constexpr int kDevelopmentFewCoins = 20;
  static constexpr int kTestingReleaseYear = 2010;

  void awake() override;
  void start() override;

  // The consent dialog's answer (and the answer already stored): records it and goes on.
  void yes_consent(bool temp);
  // Starts the advert service and shows the loading bar.
  void consent_taken();
  // Lets the main menu in once its load has finished.
  void now_start();
  // Creates every stored default that a first start needs.
  void set_player_prefs();
  // Testing builds: the release-date gate opened (unless told not to), the country ignored,
  // and plenty of coins.
  void MakeTestingModeEnable();

  bool can_show_direct_rate_us = false;
  bool can_ignour_country = false;
  bool doNotIncreaseCoins = false;
  bool doNotAlterDateChecker = false;
  engine::ObjectRef date_checker;
  engine::ObjectRef ads_obj;
  engine::ObjectRef loading_panel;
  engine::ObjectRef dialog;
  int default_coins = kReleaseCoins;

 private:
  engine::AsyncSceneLoad asyncOperation;
};

void register_preloadingscene_types(engine::TypeRegistry& registry);

}  // namespace game
