/*
 * Runs the start-up sequence up to the main menu. awake settles the starting coins and the country
 * flag by the kind of build; start publishes the flag, fills in missing preferences and begins a
 * scene load that is held back from activating. The consent answer is either already recorded or
 * arrives through yes_consent, and both ways meet in consent_taken, which shows the loading panel.
 * now_start ends the sequence by letting the loaded scene activate.
 */
#include "menus/startup_loader.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/platform/ad_mediation.h"
#include "engine/platform/preferences.h"
#include "menus/sound_volume_statics.h"
#include "progress/pref_keys.h"
#include "promo/read_date.h"

namespace game {

namespace {
constexpr int kLevelsWithFailCounters = 5;
}  // namespace

void preloadingscene::bind(engine::TypeBuilder<preloadingscene>& type) {
  type.field("can_show_direct_rate_us", &preloadingscene::can_show_direct_rate_us,
             "the rating prompt's first answer: 1 when set, -1 otherwise")
      .field("can_ignour_country", &preloadingscene::can_ignour_country)
      .field("doNotIncreaseCoins", &preloadingscene::doNotIncreaseCoins,
             "development builds: start with 20 coins instead of 999999")
      .field("doNotAlterDateChecker", &preloadingscene::doNotAlterDateChecker)
      .field("date_checker", &preloadingscene::date_checker)
      .field("ads_obj", &preloadingscene::ads_obj)
      .field("loading_panel", &preloadingscene::loading_panel)
      .field("dialog", &preloadingscene::dialog, "the consent dialog")
      .field("default_coins", &preloadingscene::default_coins)
      .operation("yes_consent", &preloadingscene::yes_consent)
      .operation("consent_taken", &preloadingscene::consent_taken)
      .operation("now_start", &preloadingscene::now_start)
      .operation("set_player_prefs", &preloadingscene::set_player_prefs)
      .operation("MakeTestingModeEnable", &preloadingscene::MakeTestingModeEnable);
}

// Has to run before start, which publishes can_ignour_country and stores default_coins. Both
// fields are overwritten in either kind of build, so values set for them in the scene have no
// effect.
void preloadingscene::awake() {
  if (engine().log().development()) {
    MakeTestingModeEnable();
  } else {
    default_coins = kReleaseCoins;
    can_ignour_country = false;
  }
}

void preloadingscene::MakeTestingModeEnable() {
  // A testing build opens the release-date gate at once, so every advert path can be tried.
  if (!doNotAlterDateChecker) {
    // An unset object, or one without a read_date, is passed over; the country and coin settings
    // below still apply.
    read_date* gate = date_checker ? date_checker->get_component<read_date>() : nullptr;
    if (gate) {
      gate->expected_year = kTestingReleaseYear;
      gate->Check_For_Release();
    }
  }
  can_ignour_country = true;
  // Takes effect only while no coin total is stored, because set_player_prefs leaves an existing
  // total alone.
  default_coins = doNotIncreaseCoins ? kDevelopmentFewCoins : kDevelopmentCoins;
}

void preloadingscene::start() {
  engine().statics<PreloadingSceneStatics>().ignore_country = can_ignour_country;
  set_player_prefs();
  asyncOperation = engine::scene_loader(engine()).load_async(kMainMenuScene);
  // Holds the menu back even when it loads quickly, so that it cannot replace this scene while the
  // dialog or the loading bar is still in use. now_start lifts the hold.
  asyncOperation.set_allow_scene_activation(false);
  // Consent is the player's to give: the dialog asks on a first start, and an answer given
  // before is used as it stands.
  engine::AdMediation* ads = engine().system<engine::AdMediation>();
  // Without an advert service there is no consent to record, so the dialog stays hidden and the
  // sequence goes straight on.
  if (ads && !ads->consent_recorded()) {
    engine::set_active(dialog, true);
  } else {
    engine::set_active(dialog, false);
    consent_taken();
  }
}

// The answer is recorded before consent_taken initialises the service, so the service starts with
// it in place. A refusal continues exactly as an agreement does; only the recorded value differs.
void preloadingscene::yes_consent(bool temp) {
  if (auto* ads = engine().system<engine::AdMediation>()) ads->set_consent(temp);
  engine::set_active(dialog, false);
  consent_taken();
}

void preloadingscene::consent_taken() {
  // The check keeps a service that is already initialised from being initialised again, for
  // example when consent_taken is called a second time.
  if (auto* ads = engine().system<engine::AdMediation>(); ads && !ads->initialised())
    ads->initialise();
  engine::set_active(loading_panel, true);
}

void preloadingscene::now_start() {
  if (!asyncOperation.valid()) return;
  // After a failed load activation is never allowed: the error is logged and the player stays in
  // this scene.
  if (asyncOperation.failed()) {
    engine().log().error("preloadingscene: the main menu cannot be loaded (" +
                         asyncOperation.error() + ")");
    return;
  }
  engine().log().info("preloadingscene: the loading bar is full; opening the main menu");
  asyncOperation.set_allow_scene_activation(true);
}

// Each default is written only if its key is missing, so later starts keep what the player has.
// Someone with 1 medic pack left still has 1 after this runs, not the 3 of a first start.
void preloadingscene::set_player_prefs() {
  auto& prefs = engine::preferences(engine());
  auto int_default = [&prefs](std::string_view key, int value) {
    if (!prefs.has_key(key)) prefs.set_int(key, value);
  };
  auto float_default = [&prefs](std::string_view key, float value) {
    if (!prefs.has_key(key)) prefs.set_float(key, value);
  };
  // Levels count from 1 here, and their fail counters begin at 1, not 0.
  for (int level = 1; level <= kLevelsWithFailCounters; ++level)
    int_default(pref_keys::level_fail_count(level), 1);
  for (std::string_view key : {pref_keys::kAdmobAdCount, pref_keys::kOrbisAdCount,
                               pref_keys::kHomeAdCount, pref_keys::kRewardAdCount})
    int_default(key, 1);
  int_default(pref_keys::kLevelStartCount, pref_keys::kFirstLevelToReport);
  int_default(pref_keys::kConsent, -1);
  if (!prefs.has_key(pref_keys::kWhichCountry)) prefs.set_string(pref_keys::kWhichCountry, "");
  float_default(pref_keys::kFakeLoadingTimeFactor, 6.0f);
  int_default(pref_keys::kTotalCoins, default_coins);
  float_default(pref_keys::kLevelEndTotalFps, 60.0f);
  float_default(pref_keys::kSenValue, 0.5f);
  int_default(pref_keys::kAirStrikeCount, 2);
  int_default(pref_keys::kMedicPackCount, 3);
  // The field matters only until the key exists; after that the stored answer stands.
  int_default(pref_keys::kYesNoRateUs, can_show_direct_rate_us ? 1 : -1);
  float_default(pref_keys::kSoundValue, 0.5f);
  float_default(pref_keys::kMusicValue, 0.5f);
  // Must follow the kSoundValue default above: a first start then reads 0.5 and a later one the
  // player's own volume.
  engine().statics<GameManager1Statics>().sound_volume = prefs.get_float(pref_keys::kSoundValue);
  int_default(pref_keys::kGrenadeCount, 2);
  int_default(pref_keys::kTut, 0);
  int_default(pref_keys::kRateUsPressed, 0);
}

void register_preloadingscene_types(engine::TypeRegistry& registry) {
  registry.add<preloadingscene>();
}

}  // namespace game
