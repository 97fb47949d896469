// The settings, the exit prompt and the rate and share buttons played from the main menu with
// scripted touches, as a player (or a bot) presses them: the music muted in the settings stays
// muted in the level it starts, the volume bars and numbers move from the stored volumes, the
// exit prompt asks whether the player enjoys the game, closes back to the menu or quits, the
// rate button opens the store page and the share button the platform's share.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/input/input_system.h"
#include "engine/platform/application.h"
#include "engine/platform/int_store.h"
#include "engine/platform/local_ad_mediation.h"
#include "engine/platform/preferences.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_slider.h"
#include "engine/ui/ui_system.h"
#include "engine/ui/ui_text.h"
#include "level/ingame_gui.h"
#include "menus/main_menu_controller.h"
#include "promo/banner_manager.h"
#include "promo/links.h"
#include "promo/release_date_statics.h"
#include "support/scene_input.h"
#include "support/scripted_share.h"
#include "support/world_fixture.h"

namespace {

// Presses the main menu's widgets with scripted touches, then checks the stored preferences, the
// panels on show and what was asked of the platform. The constructor stores a language and an
// unanswered rating before loading the scene. Touch() queues a finger on a widget found by path
// and steps the world until the result has settled, and Shown() and Find() read the outcome.
// Preferences outlast a scene load within a test, so storing a value and loading the menu again
// plays a later visit.
class MenuScenario : public testing_support::WorldTest {
 protected:
  MenuScenario() {
    make_engine(game_assets(), 1.0 / 60.0, 3);
    install_game_systems();
    // A stored language lets the menu open on its main panel instead of the language choice. The
    // -1 below means not answered yet; a yes stores 1 and a no stores 0.
    prefs().set_int("language_selected", 1);
    prefs().set_int("yes_no_rate_us", -1);
    EXPECT_TRUE(world().load_scene("main_menu"));
    step(3);
  }
  engine::Preferences& prefs() { return engine::preferences(world()); }
  game::main_menu_1& Menu() { return *world().find_object_of_type<game::main_menu_1>(); }

  // A wrong path records a failure and yields a new empty object, so the reference stays valid.
  // Shown() goes through here too: expecting false from it still requires the object to exist,
  // merely inactive.
  engine::SceneObject& Find(const std::string& path) {
    if (engine::SceneObject* found = testing_support::FindPath(world(), path)) return *found;
    ADD_FAILURE() << "no object " << path;
    return world().create_object("missing");
  }
  bool Shown(const std::string& path) { return Find(path).active_in_hierarchy(); }

  // A finger on the middle of the widget at `path`, lifted two frames later, through the input
  // script as a replay plays it; then a few frames for what it opens to settle in.
  void Touch(const std::string& path, int settle_frames = 20) {
    testing_support::QueueTouch(world(), testing_support::WidgetCentre(Find(path)));
    // The first four frames cover the press and the lift two frames later; the rest are for
    // animations and panels.
    step(4 + settle_frames);
  }
  // Calls the menu directly instead of touching a level button, then waits up to 600 frames, ten
  // seconds of game time. The scene is named "1" whichever level is asked for, so LoadLevel(2)
  // waits for "1" as well. The last step gives the new scene a frame before a test looks at it.
  void LoadLevel(int level) {
    Menu().level_btn_pressed(level);
    for (int frame = 0; frame < 600 && world().active_scene_name() != "1"; ++frame)
      step();
    ASSERT_EQ(world().active_scene_name(), "1");
    step();
  }
};

TEST_F(MenuScenario, MusicMutedAndSoundLoweredInTheSettingsCarryIntoTheLevel) {
  Touch("Menu/MainPanel/SettingsButton");
  ASSERT_TRUE(Shown("Menu/SettingsPanel"));
  Touch("Menu/SettingsPanel/Music/Toggle");
  // Each press takes 0.1 off, so three presses reach 0.2 from a starting volume of 0.5. Nothing
  // has to slide in between them, hence the short settling time.
  for (int i = 0; i < 3; ++i)
    Touch("Menu/SettingsPanel/SoundVolume/Minus", 2);
  // "yes" under this key means muted, not that music is on.
  EXPECT_EQ(prefs().get_string("Music"), "yes");
  EXPECT_FLOAT_EQ(prefs().get_float("sound_value"), 0.2f);
  // The number shows the volume in tenths: 0.2 reads "2".
  EXPECT_EQ(
      Find("Menu/SettingsPanel/SoundVolume/Number").get_component<engine::UiText>()->get_text(),
      "2");
  EXPECT_FLOAT_EQ(
      Find("Menu/SettingsPanel/SoundVolume/Slider").get_component<engine::UiSlider>()->value, 0.2f);
  EXPECT_TRUE(Find("Music").get_component<engine::AudioSource>()->mute) << "the menu's own music";
  Touch("Menu/SettingsPanel/BackButton");
  EXPECT_TRUE(Shown("Menu/MainPanel"));

  LoadLevel(2);
  Find("LevelMusic").set_active(true);  // as the tap to start does
  step();
  EXPECT_TRUE(Find("LevelMusic").get_component<engine::AudioSource>()->mute);
  // This source follows the sound settings, not the music ones: it takes the lowered volume and
  // stays audible although the music is muted.
  auto* click = Find("GameCamera/Main Camera").get_component<engine::AudioSource>();
  EXPECT_FLOAT_EQ(click->volume, 0.2f);
  EXPECT_FALSE(click->mute);
}

TEST_F(MenuScenario, TheExitPromptClosesBackToTheMenuAndTheSecondExitQuits) {
  Touch("Menu/MainPanel/ExitButton");
  ASSERT_TRUE(Shown("Menu/RateUsPanel"));
  // The box grows when the prompt opens, so full scale also shows that the settling frames were
  // enough for it.
  EXPECT_FLOAT_EQ(Find("Menu/RateUsPanel/Box").local_scale().x, 1.0f) << "scaled in";
  Touch("Menu/RateUsPanel/Box/CloseButton");
  EXPECT_FALSE(Shown("Menu/RateUsPanel"));
  EXPECT_TRUE(Shown("Menu/MainPanel"));
  EXPECT_FALSE(engine::application(world()).quit_requested()) << "closing is not quitting";
  // No answer was given, only the close button touched, so it is the prompt having been shown this
  // visit that makes this exit quit.
  Touch("Menu/MainPanel/ExitButton");
  EXPECT_TRUE(engine::application(world()).quit_requested())
      << "never answered: the prompt once a visit";
}

TEST_F(MenuScenario, TheFirstExitAsksWhetherThePlayerEnjoysTheGameAndActsOnTheAnswer) {
  const struct {
    const char* name;
    const char* button;
    int stored;
    bool quits;  // else the rate-us pop-up is left, its question gone
  } cases[] = {{"yes", "YesButton", 1, false}, {"no", "NoButton", 0, true}};
  // The yes case has to come first: both cases share one application, and yes expects that no quit
  // has been requested so far.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    prefs().set_int("yes_no_rate_us", -1);
    ASSERT_TRUE(world().load_scene("main_menu"));
    step(3);
    Touch("Menu/MainPanel/ExitButton");
    ASSERT_TRUE(Shown("Menu/RateUsPanel/Box/EnjoyQuestion")) << "the question comes first";
    // Asks which widget a finger would hit at the rate button's centre. The path is searched for
    // the question's name because the hit may be one of its children.
    const engine::SceneObject* top = world().system<engine::UiSystem>()->raycast(
        testing_support::WidgetCentre(Find("Menu/RateUsPanel/Box/RateButton")));
    ASSERT_NE(top, nullptr);
    EXPECT_NE(top->path().find("/EnjoyQuestion"), std::string::npos)
        << top->path() << ": the rating behind the question takes no touch";
    Touch(std::string("Menu/RateUsPanel/Box/EnjoyQuestion/") + c.button);
    EXPECT_EQ(prefs().get_int("yes_no_rate_us"), c.stored);
    EXPECT_EQ(engine::application(world()).quit_requested(), c.quits);
    EXPECT_FALSE(Shown("Menu/RateUsPanel/Box/EnjoyQuestion"));
    if (!c.quits) {
      EXPECT_TRUE(Shown("Menu/RateUsPanel/Box/RateButton"));
    }
  }
  // A later visit of a player who said yes: the rating at once, without the question.
  prefs().set_int("yes_no_rate_us", 1);
  // Loading the menu again starts a new visit, so the exit prompt may open once more.
  ASSERT_TRUE(world().load_scene("main_menu"));
  step(3);
  Touch("Menu/MainPanel/ExitButton");
  EXPECT_TRUE(Shown("Menu/RateUsPanel/Box/RateButton"));
  EXPECT_FALSE(Shown("Menu/RateUsPanel/Box/EnjoyQuestion"));
}

TEST_F(MenuScenario, TheVolumeNumbersOpenAtTheStoredVolumesAndStepFromThem) {
  prefs().set_float("music_value", 0.8f);
  prefs().set_float("sound_value", 0.2f);
  // The constructor already loaded the menu with other volumes, so it is loaded again to open with
  // the ones just stored.
  ASSERT_TRUE(world().load_scene("main_menu"));
  step(3);
  Touch("Menu/MainPanel/SettingsButton");
  auto number = [this](const std::string& row) {
    return Find("Menu/SettingsPanel/" + row + "/Number")
        .get_component<engine::UiText>()
        ->get_text();
  };
  EXPECT_EQ(number("MusicVolume"), "8");
  EXPECT_EQ(number("SoundVolume"), "2");
  Touch("Menu/SettingsPanel/SoundVolume/Plus", 2);
  // Starting from the stored 0.2 proves the buttons do not step from a default. The float
  // comparison tolerates the rounding of adding 0.1.
  EXPECT_FLOAT_EQ(prefs().get_float("sound_value"), 0.3f) << "one step up from the player's 0.2";
  EXPECT_FLOAT_EQ(
      Find("Menu/SettingsPanel/SoundVolume/Slider").get_component<engine::UiSlider>()->value, 0.3f);
  Touch("Menu/SettingsPanel/MusicVolume/Minus", 2);
  EXPECT_FLOAT_EQ(prefs().get_float("music_value"), 0.7f);
  EXPECT_EQ(number("MusicVolume"), "7");
}

TEST_F(MenuScenario, TheShareButtonHandsTheInvitationToThePlatformAndPaysNothing) {
  auto& share = world().add_system(std::make_unique<testing_support::ScriptedShare>());
  // Noted before the touch, so the check at the end compares against whatever the player held
  // rather than a fixed sum.
  const int coins = prefs().get_int("total_coins");
  Touch("Menu/MainPanel/ShareButton");
  EXPECT_EQ(share.asked, 1);
  EXPECT_EQ(share.last_share().request.title, "Gorvatra");
  EXPECT_EQ(share.last_share().request.message,
            "Try this game as a challenge " + game::links::Statics(world()).rate_us_link);
  EXPECT_EQ(prefs().get_int("total_coins"), coins) << "the menu's share is not the level's offer";
  EXPECT_TRUE(Shown("Menu/MainPanel"));
}

TEST_F(MenuScenario, TheSettingsAndExitInterstitialsWaitForTheReleaseDate) {
  // The ads run on the world's own clock and an in-memory store, so stepping the world is what
  // lets an interstitial load, and nothing is kept after the test.
  auto& ads = world().add_system(std::make_unique<engine::LocalAdMediation>(
      engine::LocalAdsConfig{}, engine::IntStore::in_memory(),
      [this] { return world().time().real_time(); }, [] { return false; }));
  ads.set_consent(true);
  ads.initialise();
  step_seconds(2.5);  // an interstitial has loaded
  // Both passes wait equally long for ads to load. A missing card in the first pass therefore
  // comes from the release flag and not from an ad that was not ready.
  for (bool released : {false, true}) {
    SCOPED_TRACE(released);
    world().statics<game::ReadDateStatics>().dev_release = released;
    ASSERT_TRUE(world().load_scene("main_menu"));
    step(3);
    Touch("Menu/MainPanel/SettingsButton");
    // The comparison works both ways: a card must be up when released and must not be when
    // unreleased.
    EXPECT_EQ(ads.overlay().card == engine::AdCard::kInterstitial, released);
    if (released) ads.close();
    // The card just closed used up the loaded ad; the exit button needs another one to show.
    step_seconds(2.5);  // the next one loads
    Touch("Menu/SettingsPanel/BackButton");
    Touch("Menu/MainPanel/ExitButton");
    EXPECT_EQ(ads.overlay().card == engine::AdCard::kInterstitial, released);
    if (released) ads.close();
    step_seconds(2.5);
  }
}

TEST_F(MenuScenario, EscapeClosesTheExitPromptBackToTheMenuWithoutQuitting) {
  Touch("Menu/MainPanel/ExitButton");
  ASSERT_TRUE(Shown("Menu/RateUsPanel"));
  // Script events carry absolute frame numbers, so the key goes down on the next frame and up on
  // the one after; the four steps below cover both.
  const auto frame = static_cast<long long>(world().time().frame_count()) + 1;
  ASSERT_TRUE(world().system<engine::InputSystem>()->add_script_text(
      R"({"events": [{"frame": )" + std::to_string(frame) +
      R"(, "type": "key_down", "key": "escape"}, {"frame": )" + std::to_string(frame + 1) +
      R"(, "type": "key_up", "key": "escape"}]})"));
  step(4);
  EXPECT_FALSE(Shown("Menu/RateUsPanel"));
  EXPECT_TRUE(Shown("Menu/MainPanel"));
  EXPECT_FALSE(engine::application(world()).quit_requested());
}

TEST_F(MenuScenario, RatingFromTheExitPromptOpensTheStorePageAndQuitLeaves) {
  Touch("Menu/MainPanel/ExitButton");
  Touch("Menu/RateUsPanel/Box/EnjoyQuestion/YesButton");
  Touch("Menu/RateUsPanel/Box/RateButton");
  // Comparing the whole list also catches a page opened twice or a wrong one opened along the way.
  EXPECT_EQ(engine::application(world()).opened_urls(),
            std::vector<std::string>{game::links::Statics(world()).rate_us_link});
  EXPECT_EQ(prefs().get_int("rate_us_pressed"), 1);
  Touch("Menu/RateUsPanel/Box/QuitButton");
  EXPECT_TRUE(engine::application(world()).quit_requested());
}

TEST_F(MenuScenario, TheRateButtonRatesUntilThePlayerSaysNoThenShowsMoreGames) {
  const std::string button = "Menu/MainPanel/RateButton";
  EXPECT_EQ(Find(button + "/Label").get_component<engine::UiText>()->get_text(), "RATE US");
  Touch(button);
  EXPECT_EQ(engine::application(world()).opened_urls(),
            std::vector<std::string>{game::links::Statics(world()).rate_us_link});
  // A later visit after the player said no in a level.
  prefs().set_int("yes_no_rate_us", 0);
  // The new visit picks up the stored no, which changes both the button's label and the page it
  // opens.
  ASSERT_TRUE(world().load_scene("main_menu"));
  step(3);
  EXPECT_EQ(Find(button + "/Label").get_component<engine::UiText>()->get_text(), "MORE GAMES");
  Touch(button);
  // The list of opened pages survives the scene load, so the first visit's store page is still at
  // its head.
  EXPECT_EQ(engine::application(world()).opened_urls(),
            (std::vector<std::string>{game::links::Statics(world()).rate_us_link,
                                      game::links::Statics(world()).more_games_link}))
      << "the more-games page, not the store page again";
}

TEST_F(MenuScenario, PickingTheFirstLanguageTakesTheFirstStartsBannerAway) {
  // Wipes the language the constructor stored, which makes the next load count as a first start.
  prefs().delete_all();
  int shown = 0, hidden = 0;
  auto& banners = game::BannerManager::Statics(world());
  // Both subscriptions come before the load, since the banner is announced while the menu starts
  // up.
  banners.On_Show_Custom_Banner.subscribe([&shown] { ++shown; });
  banners.On_Hide_Custom_Banner.subscribe([&hidden] { ++hidden; });
  ASSERT_TRUE(world().load_scene("main_menu"));
  step(3);
  ASSERT_TRUE(Shown("Menu/LanguagesPanel"));
  EXPECT_EQ(shown, 1) << "a first start shows the banner with the languages";
  // Hide announcements may already have come during the start, so only the ones after the touch
  // are of interest.
  const int before = hidden;
  Touch("Menu/LanguagesPanel/Language6");
  EXPECT_EQ(prefs().get_int("language_selected"), 6);
  EXPECT_GT(hidden, before);
  EXPECT_TRUE(Shown("Menu/MainPanel"));
}

}  // namespace
