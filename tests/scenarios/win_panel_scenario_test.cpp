// A won level's offers played by touch from the main menu: the level picked through the menu's
// screens, fought by the level bot, then on the win panel the end's advert closed, the new rank
// acknowledged, the coins doubled by a video watched to its end, the share reward taken for a
// share the platform reports, and "next" back to the menu, whose header shows the new rank.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "bot/level_bot.h"
#include "engine/platform/int_store.h"
#include "engine/platform/local_ad_mediation.h"
#include "engine/platform/preferences.h"
#include "engine/ui/service_overlay.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"
#include "level/game_manager.h"
#include "promo/release_date_statics.h"
#include "support/scene_input.h"
#include "support/scripted_share.h"
#include "support/world_fixture.h"

namespace {

class WinPanelScenario : public testing_support::WorldTest {
 protected:
  WinPanelScenario() {
    make_engine(game_assets(), 1.0 / 60.0, 3);
    install_game_systems();
    // The advert service and the release-date gate as the start-up scene leaves them.
    ads_ = &world().add_system(std::make_unique<engine::LocalAdMediation>(
        engine::LocalAdsConfig{}, engine::IntStore::in_memory(),
        [this] { return world().time().real_time(); }, [] { return false; }));
    ads_->set_consent(true);
    ads_->initialise();
    world().statics<game::ReadDateStatics>().dev_release = true;
    share_ = &world().add_system(std::make_unique<testing_support::ScriptedShare>());
    overlay_ = &engine::install_service_overlay(world());
    bot_ = &game::install_level_bot(world(), 3);
  }
  engine::Preferences& prefs() { return engine::preferences(world()); }

  engine::SceneObject& Find(const std::string& path) {
    if (engine::SceneObject* found = testing_support::FindPath(world(), path)) return *found;
    ADD_FAILURE() << "no object " << path;
    return world().create_object("missing");
  }
  bool Shown(const std::string& path) {
    engine::SceneObject* found = testing_support::FindPath(world(), path);
    return found && found->active_in_hierarchy();
  }
  std::string TextAt(const std::string& path) {
    return Find(path).get_component<engine::UiText>()->get_text();
  }
  // With a finger of its own: the bot taps the level's start panel with the first one.
  void TouchAt(const engine::SceneObject& widget, int settle_frames = 30) {
    testing_support::QueueTouch(world(), testing_support::WidgetCentre(widget), /*finger=*/2);
    step(4 + settle_frames);
  }
  void Touch(const std::string& path, int settle_frames = 30) {
    ASSERT_TRUE(Shown(path)) << path;
    TouchAt(Find(path), settle_frames);
  }
  // The advert card's close button, as the player finds it over the game.
  void CloseAdvert() {
    engine::SceneObject* close = overlay_->close_button();
    ASSERT_NE(close, nullptr) << "an advert is on screen";
    TouchAt(*close);
    EXPECT_EQ(overlay_->card(), nullptr);
  }

  engine::LocalAdMediation* ads_ = nullptr;
  testing_support::ScriptedShare* share_ = nullptr;
  engine::ServiceOverlay* overlay_ = nullptr;
  const game::LevelBot* bot_ = nullptr;
};

TEST_F(WinPanelScenario, DoublingSharingAndTheNewRankFromTheWinPanelToTheMenuHeader) {
  // A player who has won level 1 once: 40 coins, 4 rank points, level 2 open.
  prefs().set_int("language_selected", 1);
  prefs().set_int("yes_no_rate_us", -1);
  prefs().set_int("total_coins", 40);
  prefs().set_int("levels_unlocked", 2);
  prefs().set_int("current_rank", 1);
  prefs().set_int("rank_value", 4);
  ASSERT_TRUE(world().load_scene("main_menu"));
  step(3);
  EXPECT_EQ(TextAt("Menu/TopBar/Rank/Badge/Number"), "1");
  Touch("Menu/MainPanel/PlayButton");
  Touch("Menu/FighterPanel/Fighter1/Owned/PlayButton");
  Touch("Menu/LevelSelectionPanel/Grid/Level2", 0);
  for (int frame = 0; frame < 600 && world().active_scene_name() != "1"; ++frame)
    step();
  step(3);
  CloseAdvert();  // a level after the first opens with an interstitial; then the bot plays
  for (int frame = 0; frame < 60 * 300 && !(bot_->finished() && bot_->frames_since_end() > 60);
       ++frame)
    step();
  ASSERT_EQ(game::GameManager::Statics(world()).result, game::LevelResult::kWon);
  // A first completion of level 2 pays 150 x 2 + 100, on top of the coins picked up.
  EXPECT_EQ(TextAt("HUD/SuccessPanel/Card/Inside/CoinsRow/Value"), "400");
  const int won = prefs().get_int("total_coins");
  EXPECT_GE(won, 40 + 400);

  CloseAdvert();  // the level's end asks for an interstitial
  ASSERT_TRUE(Shown("HUD/RankPanel")) << "10 points pass the first rank's 8";
  EXPECT_EQ(TextAt("HUD/RankPanel/Card/Inside/Number"), "2");
  Touch("HUD/RankPanel/Card/Inside/OkButton");
  EXPECT_FALSE(Shown("HUD/RankPanel"));

  Touch("HUD/SuccessPanel/Card/Inside/DoubleButton");
  EXPECT_FALSE(Shown("HUD/SuccessPanel/Card/Inside/DoubleButton")) << "one doubling a win";
  EXPECT_EQ(prefs().get_int("total_coins"), won) << "nothing before the video has been watched";
  CloseAdvert();  // the video, watched to its end
  ASSERT_TRUE(Shown("HUD/DoubledPanel"));
  EXPECT_EQ(TextAt("HUD/DoubledPanel/Card/Inside/Coins"), "800");
  EXPECT_EQ(prefs().get_int("total_coins"), won + 400);
  Touch("HUD/DoubledPanel/Card/Inside/OkButton");

  Touch("HUD/SuccessPanel/Card/Inside/ShareButton");
  Touch("HUD/SharePanel/Card/Inside/ShareButton");
  EXPECT_EQ(share_->asked, 1);
  ASSERT_TRUE(Shown("HUD/ShareAddedPanel"));
  EXPECT_EQ(prefs().get_int("total_coins"), won + 400 + 100);
  EXPECT_EQ(TextAt("HUD/SuccessPanel/Card/Inside/CoinsRow/Value"), "900");
  Touch("HUD/ShareAddedPanel/Card/Inside/OkButton");
  EXPECT_FALSE(Shown("HUD/SuccessPanel/Card/Inside/ShareButton")) << "one paid share a win";

  Touch("HUD/SuccessPanel/Card/Inside/NextButton", 0);
  for (int frame = 0; frame < 600 && world().active_scene_name() != "main_menu"; ++frame)
    step();
  step(3);
  ASSERT_EQ(world().active_scene_name(), "main_menu");
  EXPECT_TRUE(Shown("Menu/LevelSelectionPanel")) << "next goes on to the level grid";
  EXPECT_EQ(TextAt("Menu/TopBar/Rank/Badge/Number"), "2");
  EXPECT_FLOAT_EQ(Find("Menu/TopBar/Rank/Bar/Fill").get_component<engine::UiImage>()->fill_amount,
                  prefs().get_float("percentage"));
  EXPECT_EQ(TextAt("Menu/TopBar/Coins/Count"), std::to_string(won + 500));
}

}  // namespace
