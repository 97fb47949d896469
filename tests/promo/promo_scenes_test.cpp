// The promotion as a player meets it in the shipped scenes, against the sample promotion tree
// on 127.0.0.1: the menu's tiles, banner, publisher's interstitial and more-games panels show
// the downloads, every outbound button opens its address through the application's gate, and a
// played level leaves its start, completion and failure in the analytics file.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include "engine/input/input_system.h"
#include "engine/platform/preferences.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_raw_image.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_text.h"
#include "progress/game_data.h"
#include "progress/pref_keys.h"
#include "promo/banner_handler_script.h"
#include "promo/banner_manager.h"
#include "promo/custom_banner_timer.h"
#include "promo/custom_interstitial.h"
#include "promo/links.h"
#include "promo/promo_fixture.h"
#include "support/scene_input.h"

namespace {

using game::Get_Data_From_Server;

class PromoScenes : public promo_test::PromoWorld {
 protected:
  // A first start's stored counters (the start-up scene creates them), the downloads done,
  // then the main menu; with `shipped_ads` the advert service as the desktop game ships it,
  // otherwise one whose networks fill only with `network_adverts`.
  Get_Data_From_Server& DownloadedMenu(bool network_adverts = false, bool shipped_ads = false) {
    serve_sample();
    if (shipped_ads)
      add_shipped_ads();
    else
      add_ads(/*network_fails=*/!network_adverts);
    auto& prefs = engine::preferences(world());
    prefs.set_int(game::pref_keys::kHomeAdCount, 1);
    prefs.set_int(game::pref_keys::kLevelStartCount, 1);
    prefs.set_int(game::pref_keys::level_fail_count(1), 1);
    prefs.set_int(game::pref_keys::kLanguageSelected, 1);
    Get_Data_From_Server& d = start_download();
    run_downloads();
    EXPECT_TRUE(world().load_scene("main_menu"));
    step(2);
    return d;
  }
  // Shown or hidden, by its path from a root object.
  engine::SceneObject& Find(const std::string& path) {
    const size_t slash = path.find('/');
    engine::SceneObject* o = world().find(path.substr(0, slash));
    if (o && slash != std::string::npos) o = o->find_child(path.substr(slash + 1));
    EXPECT_NE(o, nullptr) << path;
    return o ? *o : world().create_object("missing " + path);
  }
  void Press(const std::string& path) {
    auto* button = Find(path).get_component<engine::UiButton>();
    ASSERT_NE(button, nullptr) << path;
    button->press();
    step();
  }
  bool ShowsPixels(const std::string& path) {
    auto* raw = Find(path).get_component<engine::UiRawImage>();
    return raw && raw->pixels() != nullptr;
  }
  // Steps, 3 s at a time, until the rotating display at `path` shows a downloaded picture.
  bool RotatesToADownload(const std::string& path) {
    for (int i = 0; i < 40; ++i) {
      if (ShowsPixels(path)) return true;
      step_seconds(3);
    }
    return false;
  }
  bool Shown(const std::string& path) { return Find(path).active_in_hierarchy(); }
  bool InterstitialUp() { return Shown("PromoInterstitial/Picture"); }
  // As a player: a finger on the widget's middle, or Tab round the reachable buttons to it and
  // Enter.
  void Touch(const std::string& path) {
    testing_support::QueueTouch(world(), testing_support::WidgetCentre(Find(path)));
    step(4);
  }
  void Key(const std::string& key) { testing_support::TapKey(world(), key); }
  void Choose(const std::string& path) {
    ASSERT_TRUE(testing_support::TabTo(world(), path.substr(path.rfind('/') + 1)))
        << path << "; the focus is on " << testing_support::FocusedName(world());
    Key("return");
  }
  // Frames, with the network given its moment, until the scene `name` is the active one.
  bool WaitForScene(const std::string& name) {
    return run_until([&] { return world().active_scene_name() == name; });
  }
  int Lines(const std::string& event, const std::string& param) {
    int n = 0;
    for (const std::string& line : analytics_lines())
      n += line.find("\"event\":\"" + event + "\"") != std::string::npos &&
           line.find(param) != std::string::npos;
    return n;
  }
};

TEST_F(PromoScenes, TheMenuShowsTheDownloadsAndItsButtonsOpenTheirLinks) {
  Get_Data_From_Server& d = DownloadedMenu();
  EXPECT_EQ(Get_Data_From_Server::Find(world()), &d) << "the menu's own copy removed itself";
  // The icon tile shows downloaded games among the built-in ones and asked for one more.
  EXPECT_TRUE(RotatesToADownload("Menu/MainPanel/NativeTile/Icon"));
  run_downloads();
  EXPECT_NE(d.get_native_image(3), nullptr);

  const game::LinksStatics& links = game::links::Statics(world());
  engine::preferences(world()).set_int("yes_no_rate_us", -1);  // never asked: the button rates
  Press("Menu/MainPanel/RateButton");
  Press("Menu/MainPanel/TopNewGames");
  Press("Menu/MainPanel/NativeTile");
  Press("Menu/MainPanel/NativeTile/Sponsored");
  ASSERT_EQ(opened().size(), 4u);
  EXPECT_EQ(opened()[0], links.rate_us_link);
  EXPECT_NE(opened()[1].find("store.example.com/apps/details?id=com.example.promo"),
            std::string::npos)
      << opened()[1];
  EXPECT_EQ(opened()[3], links.ad_network_privacy_link);

  // The exit prompt's more-games panels: each showing presents the next one.
  engine::SceneObject& rate_us = Find("Menu/RateUsPanel");
  rate_us.set_active(true);
  step();
  EXPECT_TRUE(Find("Menu/RateUsPanel/MoreGames/more_1").active_self());
  Press("Menu/RateUsPanel/MoreGames/more_1/Get");
  EXPECT_EQ(opened().back(), "https://play.google.com/store/apps/details?id=com.streetbrawl.drift");
  rate_us.set_active(false);
  rate_us.set_active(true);
  EXPECT_TRUE(Find("Menu/RateUsPanel/MoreGames/more_2").active_self());
  EXPECT_FALSE(Find("Menu/RateUsPanel/MoreGames/more_1").active_self());
}

TEST_F(PromoScenes, WithNoNetworkAdvertThePublishersInterstitialShowsTheNewestDownload) {
  Get_Data_From_Server& d = DownloadedMenu();
  engine::SceneObject& picture = Find("PromoInterstitial/Picture");
  EXPECT_FALSE(picture.active_self());
  game::ShowInterstitial(world(), "", /*date_gated=*/false);
  step();
  EXPECT_TRUE(picture.active_self());
  EXPECT_TRUE(world().statics<game::CustomInterstitialStatics>().custom_ins_started);
  EXPECT_TRUE(ShowsPixels("PromoInterstitial/Picture")) << "the downloaded image of slot 1";
  EXPECT_TRUE(Find("PromoInterstitial/Picture/Countdown").active_self());
  EXPECT_FALSE(Find("PromoBanner/Strip").active_self()) << "the banner hides meanwhile";
  EXPECT_EQ(Lines("SBS_For_Home", "\"_Ad_count\":1"), 1);
  EXPECT_EQ(engine::preferences(world()).get_int(game::pref_keys::kHomeAdCount), 2);
  run_downloads();
  EXPECT_EQ(Get_Data_From_Server::Statics(world()).inst_counter, 2) << "it asked for the next";

  // The countdown runs on real time, also while the game is paused.
  world().time().set_time_scale(0);
  step_seconds(5.5);
  EXPECT_FALSE(Find("PromoInterstitial/Picture/Countdown").active_self());
  world().time().set_time_scale(1);

  // The info button slides the privacy button out; DOWNLOAD opens the shown game and closes.
  Press("PromoInterstitial/Picture/Info");
  step_seconds(0.5);
  const auto* privacy = Find("PromoInterstitial/Picture/Privacy").get_component<engine::UiRect>();
  EXPECT_FLOAT_EQ(privacy->anchored_position.x, 104) << "slid out beside the info button";
  const std::string link = d.get_inst_link(1);
  Press("PromoInterstitial/Picture/Install");
  EXPECT_EQ(opened(), std::vector<std::string>{link});
  EXPECT_FALSE(picture.active_self());
  EXPECT_FALSE(world().statics<game::CustomInterstitialStatics>().custom_ins_started);
  step();
  EXPECT_TRUE(Find("PromoBanner/Strip").active_self()) << "closing brings the banner back";
  EXPECT_TRUE(RotatesToADownload("PromoBanner/Strip/Icon"));
  const std::string shown = Find("PromoBanner/Strip/Name").get_component<engine::UiText>()->text;
  Press("PromoBanner/Strip/Install");
  EXPECT_NE(opened().back().find("store.example.com"), std::string::npos)
      << shown << ": " << opened().back();

  // By keys: Escape closes the promotion, not the menu below it.
  game::ShowInterstitial(world(), "", /*date_gated=*/false);
  step();
  ASSERT_TRUE(picture.active_self());
  const int frame = static_cast<int>(world().time().frame_count());
  ASSERT_TRUE(world().system<engine::InputSystem>()->add_script_text(
      R"({"events": [{"frame": )" + std::to_string(frame + 1) +
      R"(, "type": "key_down", "key": "escape"}, {"frame": )" + std::to_string(frame + 2) +
      R"(, "type": "key_up", "key": "escape"}]})"));
  step(4);
  EXPECT_FALSE(picture.active_self());
  EXPECT_FALSE(Find("Menu/RateUsPanel").active_self());
  EXPECT_TRUE(Find("Menu/MainPanel").active_self());
}

TEST_F(PromoScenes, OfflineTheInterstitialAndTheTilesStayHidden) {
  point_at("http://127.0.0.1:" + std::to_string(online_test::closed_port()) + "/");
  add_ads(/*network_fails=*/true);
  engine::preferences(world()).set_int(game::pref_keys::kLanguageSelected, 1);
  start_download();
  run_downloads();
  ASSERT_TRUE(world().load_scene("main_menu"));
  step(2);
  game::ShowInterstitial(world(), "", /*date_gated=*/false);
  step();
  EXPECT_FALSE(Find("PromoInterstitial/Picture").active_self());
  EXPECT_FALSE(Find("Menu/MainPanel/NativeTile").active_self());
  EXPECT_FALSE(Find("Menu/MainPanel/TopNewGames").active_self());
  game::BannerManager::Instance(world()).Show_Banner();
  step();
  EXPECT_FALSE(Find("PromoBanner/Strip").active_self());
  // The menu plays on: its own buttons still work.
  Press("Menu/MainPanel/RateButton");
  EXPECT_EQ(opened().size(), 1u);
}

TEST_F(PromoScenes, AMenuWakingBeforeTheFirstAnswerShowsItsTilesOnceTheNetworkAnswers) {
  // A server that holds its answers until told (within the transfers' low-speed limit): the
  // menu is up before anything is heard from the network.
  auto answer = std::make_shared<std::atomic<bool>>(false);
  server_.http().Get(".*", [answer](const httplib::Request&, httplib::Response& res) {
    for (int waited_ms = 0; !*answer && waited_ms < 900; waited_ms += 10)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    res.status = 404;
  });
  start_server();
  add_ads(/*network_fails=*/true);
  engine::preferences(world()).set_int(game::pref_keys::kLanguageSelected, 1);
  ASSERT_TRUE(world().load_scene("main_menu"));
  step(2);
  EXPECT_FALSE(Shown("Menu/MainPanel/NativeTile")) << "not known to be online yet";
  EXPECT_FALSE(Shown("Menu/MainPanel/TopNewGames"));
  *answer = true;
  ASSERT_TRUE(run_until([this] { return web_->internet_reachable(); }, 600));
  step();
  EXPECT_TRUE(Shown("Menu/MainPanel/NativeTile")) << "an answer came: the device is online";
  ASSERT_TRUE(Shown("Menu/MainPanel/TopNewGames"));
  Touch("Menu/MainPanel/TopNewGames");
  ASSERT_EQ(opened().size(), 1u) << "nothing downloaded: the publisher's page";
  EXPECT_EQ(opened()[0], game::links::Statics(world()).more_games_link1);
}

TEST_F(PromoScenes, APlayedLevelLeavesItsStartCompletionAndFailureInTheAnalyticsFile) {
  DownloadedMenu();
  auto& prefs = engine::preferences(world());
  game::game_data::Instance(world()).level_no = 1;
  ASSERT_TRUE(world().load_scene("1"));
  step(3);
  EXPECT_EQ(Lines("SBS_Level_Start", "\"level_number\":1"), 1);
  EXPECT_EQ(prefs.get_int(game::pref_keys::kLevelStartCount), 2);
  world().find_with_tag("ingamegui")->send_message("game_ended", true);
  step(3);
  EXPECT_EQ(Lines("SBS_Level_Complete", "\"level_number\":1"), 1);

  // Level 1 again, lost: no second start, the failure with the count before it.
  game::game_data::Instance(world()).level_no = 1;
  ASSERT_TRUE(world().load_scene("1"));
  step(3);
  world().find_with_tag("ingamegui")->send_message("game_ended", false);
  step(3);
  EXPECT_EQ(Lines("SBS_Level_Start", ""), 1);
  EXPECT_EQ(Lines("SBS_Level_no_1", "\"_Fail_count_is\":1"), 1);
  EXPECT_EQ(prefs.get_int(game::pref_keys::level_fail_count(1)), 2);
  EXPECT_EQ(Lines("SBS_Level_Complete", ""), 1) << "a replay completes nothing new";
}

TEST_F(PromoScenes, ALevelPlayedBeforeAnyStartUpStillReportsItsStart) {
  // From the command line straight into the level: no start-up scene stored the counter.
  serve_sample();
  add_ads(/*network_fails=*/true);
  start_download();
  run_downloads();
  game::game_data::Instance(world()).level_no = 1;
  ASSERT_TRUE(world().load_scene("1"));
  step(3);
  EXPECT_EQ(Lines("SBS_Level_Start", "\"level_number\":1"), 1);
  EXPECT_EQ(engine::preferences(world()).get_int(game::pref_keys::kLevelStartCount), 2);
}

TEST_F(PromoScenes, FailuresBeyondTheFifthLevelAndAdvertKindsOutsideTheListAreNotReported) {
  DownloadedMenu();
  game::game_data::Instance(world()).level_no = 6;
  ASSERT_TRUE(world().load_scene("1"));
  step(3);
  world().find_with_tag("ingamegui")->send_message("game_ended", false);
  step(3);
  EXPECT_EQ(Lines("SBS_Level_no_6", ""), 0);
  auto* counter = Get_Data_From_Server::Find(world())->get_component<game::Ads_Count_Analytics>();
  counter->Push_Ad_Data("banner");
  counter->Push_Ad_Data("reward");
  EXPECT_EQ(Lines("SBS_For_Reward", "\"_Ad_count\":0"), 1) << "no start-up: the count reads 0";
  EXPECT_EQ(Lines("SBS_For_", "banner"), 0);
  // Level 6 shows the publisher's interstitial on its first frame and again at its end.
  EXPECT_EQ(Lines("SBS_For_Home", ""), 2);
}

TEST_F(PromoScenes, AStoredPakistanHidesTheLanguageButtonAnyOtherCountryShowsIt) {
  for (const char* country : {"Pakistan", "Canada"}) {
    SCOPED_TRACE(country);
    make_world();
    online_test::LoopbackServer geo;
    geo.http().Get("/geo", [country](const httplib::Request&, httplib::Response& res) {
      res.set_content(std::string(R"({"status":"success","country":")") + country + "\"}",
                      "application/json");
    });
    geo.start();
    point_at("http://127.0.0.1:" + std::to_string(online_test::closed_port()) + "/");
    game::promo_config(world()).geoip_url = geo.url("/geo");
    engine::preferences(world()).set_int(game::pref_keys::kLanguageSelected, 1);
    start_download();
    run_downloads();
    ASSERT_TRUE(world().load_scene("main_menu"));
    step(2);
    EXPECT_EQ(Find("Menu/MainPanel/LanguagesButton").active_self(),
              std::string(country) != "Pakistan");
  }
}

TEST_F(PromoScenes, NetworkAdvertsOnScreenAreCountedByKind) {
  serve_sample();
  engine::LocalAdMediation& ads = add_ads(/*network_fails=*/false);
  start_download();
  run_downloads();
  ads.show_interstitial();
  ads.close();
  step_seconds(1.5);
  ads.show_interstitial();
  ads.close();
  step_seconds(3.5);
  ASSERT_TRUE(ads.rewarded_ready());
  ads.show_rewarded([](const engine::RewardedResult&) {});
  ads.close();
  EXPECT_EQ(Lines("SBS_For_Orbis", "\"_Ad_count\":0"), 1);
  EXPECT_EQ(Lines("SBS_For_Orbis", "\"_Ad_count\":1"), 1);
  EXPECT_EQ(Lines("SBS_For_Reward", "\"_Ad_count\":0"), 1);
}

TEST_F(PromoScenes, EachPanelShowsOrHidesTheBannerStripAsItsSceneSays) {
  DownloadedMenu();
  const struct {
    const char* panel;
    bool strip;  // shown while the panel is
  } menu[] = {{"Menu/SettingsPanel", true},        {"Menu/LanguagesPanel", true},
              {"Menu/LevelSelectionPanel", false}, {"Menu/FighterPanel", false},
              {"Menu/Weapon_Selection", false},    {"Menu/StorePanel", false},
              {"Menu/ControlsPanel", false}};
  // The level: the fight and its store keep the strip off their buttons, pause and the
  // results show it.
  const struct {
    const char* panel;
    bool strip;
  } level[] = {{"HUD/IngamePanel", false},
               {"HUD/StorePanel", false},
               {"HUD/PausePanel", true},
               {"HUD/SuccessPanel", true},
               {"HUD/FailPanel", true}};
  auto check = [this](const auto& cases) {
    auto& banner = *Find("PromoBanner").get_component<game::custom_banner_timer>();
    for (const auto& c : cases) {
      SCOPED_TRACE(c.panel);
      // The strip as the panel must change it.
      if (c.strip)
        banner.close_btn_banner();
      else
        banner.on_btn_banner();
      engine::SceneObject& panel = Find(c.panel);
      panel.set_active(false);
      panel.set_active(true);
      EXPECT_EQ(Find("PromoBanner/Strip").active_self(), c.strip);
      panel.set_active(false);
    }
  };
  check(menu);
  game::game_data::Instance(world()).level_no = 1;
  ASSERT_TRUE(world().load_scene("1"));
  step(3);
  check(level);
}

TEST_F(PromoScenes, ANetworkBannerOnScreenIsNotCoveredByTheStrip) {
  DownloadedMenu(/*network_adverts=*/true);
  Press("Menu/MainPanel/SettingsButton");
  step_seconds(1.5);
  ASSERT_TRUE(ads_->banner_on_screen());
  EXPECT_FALSE(Find("PromoBanner/Strip").active_self()) << "the network banner is the banner";
  Find("Menu/SettingsPanel").set_active(false);
  Find("Menu/SettingsPanel").set_active(true);
  EXPECT_FALSE(Find("PromoBanner/Strip").active_self());
}

TEST_F(PromoScenes, APanelWithoutItsBannerFindsTheTaggedOneAndSaysWhatItCannotFind) {
  DownloadedMenu();
  auto& banner = *Find("PromoBanner").get_component<game::custom_banner_timer>();
  banner.on_btn_banner();
  engine::SceneObject& panel = world().create_object("Pop-up");
  panel.set_active(false);
  panel.add_component<game::BannerHandlerScript>().hideOnThisPanel = true;
  panel.set_active(true);
  EXPECT_FALSE(Find("PromoBanner/Strip").active_self()) << "found by its tag";
  EXPECT_TRUE(
      log().contains("Banner Script has not been assigned to Pop-up, trying to get it from tag"));

  // A scene without the banner: the panel says so once, however often it shows.
  ASSERT_TRUE(world().load_scene("sandbox"));
  engine::SceneObject& lone = world().create_object("Lone");
  lone.set_active(false);
  lone.add_component<game::BannerHandlerScript>();
  for (int i = 0; i < 3; ++i) {
    lone.set_active(true);
    lone.set_active(false);
  }
  int said = 0;
  for (const auto& line : log().lines())
    said += line.text == "Could not find custom_banner_timer tag on any gameobject";
  EXPECT_EQ(said, 1);
}

// How a player reaches the publisher's promotion in the shipped game, by touch or by keys alone.
struct InputCase {
  const char* label;
  bool keys;
};

class PromoByInput : public PromoScenes, public ::testing::WithParamInterface<InputCase> {
 protected:
  // A button pressed as this player presses one.
  void Press(const std::string& path) {
    if (GetParam().keys)
      Choose(path);
    else
      Touch(path);
  }
  // A close, back or pause button: the keyboard player's Escape.
  void Back(const std::string& path) {
    if (GetParam().keys)
      Key("escape");
    else
      Touch(path);
  }
};

TEST_P(PromoByInput, ThePublishersInterstitialMeetsThePlayerAtTheSecondLevelAndOnPause) {
  engine::preferences(world()).set_int(game::pref_keys::kLevelsUnlocked, 2);
  DownloadedMenu(/*network_adverts=*/false, /*shipped_ads=*/true);
  Press("Menu/MainPanel/PlayButton");
  Press("Menu/FighterPanel/Fighter1/Owned/PlayButton");
  Press("Menu/LevelSelectionPanel/Grid/Level2");
  ASSERT_TRUE(WaitForScene("1"));
  step(2);

  // The second level asks for an interstitial as it opens: no network has one on the desktop,
  // so the publisher's own shows the newest download over the start panel.
  ASSERT_TRUE(InterstitialUp());
  EXPECT_EQ(ads_->overlay().card, engine::AdCard::kNone) << "no network card instead";
  EXPECT_TRUE(ShowsPixels("PromoInterstitial/Picture"));
  EXPECT_TRUE(Shown("HUD/StartPanel"));
  EXPECT_EQ(Lines("SBS_For_Home", "\"_Ad_count\":1"), 1);
  Back("PromoInterstitial/Picture/Close");
  EXPECT_FALSE(InterstitialUp());
  EXPECT_TRUE(Shown("PromoBanner/Strip")) << "closing it brings the promotional banner";
  Press("HUD/StartPanel");
  EXPECT_FALSE(Shown("HUD/StartPanel"));
  EXPECT_FALSE(Shown("PromoBanner/Strip")) << "the fight hides the banner";

  // Pausing asks again: the promotion covers the pause panel until it is closed.
  Back("HUD/IngamePanel/PauseButton");
  EXPECT_TRUE(Shown("HUD/PausePanel"));
  ASSERT_TRUE(InterstitialUp());
  EXPECT_FALSE(Shown("PromoBanner/Strip")) << "the banner waits while the promotion is up";
  EXPECT_EQ(Lines("SBS_For_Home", "\"_Ad_count\":2"), 1);
  Back("PromoInterstitial/Picture/Close");
  EXPECT_FALSE(InterstitialUp());
  EXPECT_TRUE(Shown("HUD/PausePanel")) << "closing the promotion leaves the game paused";
  EXPECT_EQ(world().time().time_scale(), 0.0);
  EXPECT_TRUE(Shown("PromoBanner/Strip"));
  Back("HUD/PausePanel/Card/Inside/ResumeButton");
  EXPECT_FALSE(Shown("HUD/PausePanel"));
  EXPECT_EQ(world().time().time_scale(), 1.0);
  EXPECT_EQ(ads_->overlay().card, engine::AdCard::kNone);
}

TEST_P(PromoByInput, TheExitPromptsMoreGamesAndTheNewGamesButtonOpenTheirGames) {
  DownloadedMenu(/*network_adverts=*/false, /*shipped_ads=*/true);
  // A player who once agreed to rate: every EXIT asks before leaving.
  engine::preferences(world()).set_int("yes_no_rate_us", 1);
  Press("Menu/MainPanel/TopNewGames");
  ASSERT_EQ(opened().size(), 1u);
  EXPECT_NE(opened()[0].find("store.example.com/apps/details?id=com.example.promo"),
            std::string::npos)
      << "a downloaded top new game: " << opened()[0];

  Back("Menu/MainPanel/ExitButton");
  ASSERT_TRUE(Shown("Menu/RateUsPanel/MoreGames")) << "the exit prompt with its more-games panel";
  EXPECT_TRUE(Shown("Menu/RateUsPanel/MoreGames/more_1"));
  Press("Menu/RateUsPanel/MoreGames/more_1/Get");
  ASSERT_EQ(opened().size(), 2u);
  EXPECT_EQ(opened()[1], "https://play.google.com/store/apps/details?id=com.streetbrawl.drift");
  Back("Menu/RateUsPanel/Box/CloseButton");
  EXPECT_TRUE(Shown("Menu/MainPanel"));
  EXPECT_FALSE(engine::application(world()).quit_requested());

  // The next showing of the prompt presents the next panel.
  Back("Menu/MainPanel/ExitButton");
  EXPECT_FALSE(Shown("Menu/RateUsPanel/MoreGames/more_1"));
  EXPECT_TRUE(Shown("Menu/RateUsPanel/MoreGames/more_2"));
  Press("Menu/RateUsPanel/MoreGames/more_2/Get");
  EXPECT_EQ(opened().back(),
            "https://play.google.com/store/apps/details?id=com.streetbrawl.boxing");
}

TEST_F(PromoScenes, AFightKeyWaitsWhileThePromotionCoversTheStartPanel) {
  DownloadedMenu(/*network_adverts=*/false, /*shipped_ads=*/true);
  game::game_data::Instance(world()).level_no = 2;
  ASSERT_TRUE(world().load_scene("1"));
  step(3);
  ASSERT_TRUE(InterstitialUp());
  Key("j");  // a punch
  EXPECT_TRUE(Shown("HUD/StartPanel")) << "the level does not start unseen under the promotion";
  EXPECT_EQ(world().time().time_scale(), 0.0);
  Key("escape");
  ASSERT_FALSE(InterstitialUp());
  Key("j");
  EXPECT_FALSE(Shown("HUD/StartPanel")) << "with the promotion closed the key starts the fight";
}

INSTANTIATE_TEST_SUITE_P(Players, PromoByInput,
                         ::testing::Values(InputCase{"ByTouch", false}, InputCase{"ByKeys", true}),
                         [](const auto& c) { return std::string(c.param.label); });

}  // namespace
