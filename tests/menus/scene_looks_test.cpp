// The shipped scenes wear the game's looks: their canvases fit any screen, their buttons, cards
// and bars are shaped, their panels fade and grow, coins and locks are icons, the chosen
// fighter stands in the street behind the main menu, and every kind of enemy and every fighter
// has a silhouette of its own.

#include <gmock/gmock.h>

#include <set>
#include <string>
#include <tuple>

#include "engine/platform/preferences.h"
#include "engine/render/mannequin_builder.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_icon.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_transition.h"
#include "progress/game_data.h"
#include "progress/menu_fighter_stand.h"
#include "support/scene_input.h"
#include "support/world_fixture.h"

namespace {

// Loads the game's own scenes and unit templates and reads the look components off the objects it
// finds by path, so a change to the content shows up here as well as a change to the code. The
// fixture prepares an engine with the game systems before each test; a test then loads the scene
// it needs, or reads the templates with no scene at all. Whatever a scene depends on, such as the
// level number, is stored in the game data before the load, and a change made while it runs is
// followed by a step before the result is checked.
class SceneLooksTest : public testing_support::WorldTest {
 protected:
  SceneLooksTest() {
    make_engine(game_assets());
    install_game_systems();
    engine::preferences(world()).set_int("language_selected", 1);
  }
  // Returns a reference so that calls can be chained. A path that is not found marks the test as
  // failed but does not stop it: the caller gets a new object without the expected components,
  // which keeps the reference valid.
  engine::SceneObject& Find(const std::string& path) {
    engine::SceneObject* o = testing_support::FindPath(world(), path);
    if (!o) {
      ADD_FAILURE() << "no object " << path;
      return world().create_object("missing");
    }
    return *o;
  }
  // Below one of the parts that draw themselves their own way (the fight's buttons).
  static bool LeftAlone(const engine::SceneObject& o) {
    // Whole names are compared, starting with the object itself and going up to the root. A button
    // is therefore exempt if it bears one of these names or sits at any depth below an object that
    // does.
    static const std::set<std::string> kOwnLooks = {"Controls",    "Powers",      "MedicButton",
                                                    "PowerButton", "PauseButton", "LayoutEditor"};
    for (const engine::SceneObject* p = &o; p; p = p->parent()) {
      if (kOwnLooks.count(p->name())) return true;
    }
    return false;
  }
  // Checks the buttons that draw a plain box. A button without an image, with a texture, with an
  // alpha below 0.3 or under an exempt parent is passed over, as rounded corners and a shadow are
  // not expected of it.
  void ExpectShapedButtons(const std::string& scene) {
    int shaped = 0;
    for (engine::UiButton* b : world().find_objects_of_type<engine::UiButton>(true)) {
      const auto* image = b->object().get_component<engine::UiImage>();
      if (!image || !image->texture.empty() || image->color.a < 0.3f || LeftAlone(b->object()))
        continue;
      EXPECT_GT(image->corner_radius, 0) << scene << ": " << b->object().path();
      EXPECT_GT(image->shadow, 0) << scene << ": " << b->object().path();
      // Adds one for a rounded button and nothing for a square one.
      shaped += image->corner_radius > 0;
    }
    // Without this count the loop would pass even if it had skipped every button; at least 21
    // rounded ones must have been seen.
    EXPECT_GT(shaped, 20) << scene;
  }
};

TEST_F(SceneLooksTest, TheMenuFitsAnyScreenAndItsButtonsAreShaped) {
  ASSERT_TRUE(world().load_scene("main_menu"));
  for (const char* canvas : {"Menu", "PromoBanner", "PromoInterstitial"}) {
    EXPECT_EQ(Find(canvas).get_component<engine::Canvas>()->screen_match_mode,
              engine::CanvasScreenMatch::kExpand)
        << canvas;
  }
  ExpectShapedButtons("main_menu");
  for (const char* panel :
       {"Menu/MainPanel", "Menu/SettingsPanel", "Menu/LanguagesPanel", "Menu/LevelSelectionPanel",
        "Menu/FighterPanel", "Menu/StorePanel", "Menu/NecPanel", "Menu/RateUsPanel"}) {
    EXPECT_NE(Find(panel).get_component<engine::UiTransition>(), nullptr) << panel;
  }
  for (const char* coin :
       {"Menu/TopBar/Coins/CoinIcon", "Menu/StorePanel/Card/Inside/Balance/CoinIcon"}) {
    const auto* icon = Find(coin).get_component<engine::UiIcon>();
    // Stops the test here on a missing icon, since the next line reads through the pointer.
    ASSERT_NE(icon, nullptr) << coin;
    EXPECT_EQ(icon->icon, "coin");
    EXPECT_EQ(Find(coin).get_component<engine::UiImage>(), nullptr) << "no square behind it";
  }
  EXPECT_EQ(
      Find("Menu/LevelSelectionPanel/Grid/Locked2/Lock").get_component<engine::UiIcon>()->icon,
      "lock");
}

TEST_F(SceneLooksTest, TheHudsPanelsGrowTheirCardsOverTheDimmedFight) {
  // Set before the load, so that code reading the level number as the scene starts finds 2.
  game::game_data::Instance(world()).level_no = 2;
  ASSERT_TRUE(world().load_scene("1"));
  // The HUD moves its own pieces on an upright screen, so it is not shrunk to fit there: an
  // upright phone draws it near full size and its texts stay readable.
  const auto* hud = Find("HUD").get_component<engine::Canvas>();
  // Full size is reached at 1280 wide, as the next check shows. Scaling by width alone would give
  // 720 / 1280 = 0.56 on the upright screen, well under the 0.9 asked for.
  EXPECT_GE(hud->scale_for({720, 1280}), 0.9f);
  EXPECT_FLOAT_EQ(hud->scale_for({1280, 720}), 1.0f);
  ExpectShapedButtons("level");
  for (const char* panel : {"HUD/PausePanel", "HUD/SuccessPanel", "HUD/FailPanel", "HUD/StorePanel",
                            "HUD/NecPanel", "HUD/InfoPanel"}) {
    const auto* motion = Find(panel).get_component<engine::UiTransition>();
    ASSERT_NE(motion, nullptr) << panel;
    // Compares addresses: the object being scaled must be the panel's own Card child, not the
    // panel itself.
    EXPECT_EQ(motion->scaled_object(), &Find(std::string(panel) + "/Card"))
        << panel << ": the dimming only fades";
    // A starting scale below 1 is what makes the card grow as it appears.
    EXPECT_LT(motion->scale_from, 1);
  }
  EXPECT_EQ(Find("HUD/IngamePanel/Coins/Coin").get_component<engine::UiIcon>()->icon, "coin");
  EXPECT_GT(Find("HUD/PausePanel/Card").get_component<engine::UiImage>()->corner_radius, 0);
  EXPECT_NE(Find("HUD/SuccessPanel/Card/Trophy/Icon").get_component<engine::UiIcon>(), nullptr);
}

TEST_F(SceneLooksTest, TheChosenFighterStandsBehindTheMenuAndStepsAsideForTheShowroom) {
  ASSERT_TRUE(world().load_scene("main_menu"));
  step();
  auto* stand = Find("FighterStand").get_component<game::MenuFighterStand>();
  ASSERT_NE(stand, nullptr);
  // shown() gives the number of the fighter on the stand, and 0 when there is none.
  EXPECT_EQ(stand->shown(), 1);
  EXPECT_TRUE(Find("FighterStand/Fighter1").active_self());
  EXPECT_FALSE(Find("FighterStand/Fighter2").active_self());
  // Only the stored choice changes here; the stand picks it up in the next step. Both the new and
  // the old fighter are checked, so two standing at once would fail.
  game::game_data::Instance(world()).set_ist_character_no(3);
  step();
  EXPECT_EQ(stand->shown(), 3);
  EXPECT_TRUE(Find("FighterStand/Fighter3").active_self());
  EXPECT_FALSE(Find("FighterStand/Fighter1").active_self());
  Find("Menu/FighterPanel").set_active(true);  // the showroom has a fighter of its own
  step();
  EXPECT_EQ(stand->shown(), 0);
  EXPECT_FALSE(Find("FighterStand/Fighter3").active_self());
}

TEST_F(SceneLooksTest, EveryEnemyKindAndEveryFighterHasASilhouetteOfItsOwn) {
  using Silhouette =
      std::tuple<engine::MannequinHeadwear, engine::MannequinHair, bool, bool, bool, int>;
  // A silhouette is the tuple of headwear, hair, beard, glasses, jacket and build. Colours are
  // left out, so two units that differ only in colour count as the same.
  std::set<Silhouette> seen;
  const char* units[] = {"enemy_brawler", "enemy_kicker", "enemy_knife_thrower",
                         "enemy_boss",    "fighter_1",    "fighter_2",
                         "fighter_3"};
  for (const char* name : units) {
    engine::SceneObject* unit = world().template_prototype(name);
    ASSERT_NE(unit, nullptr) << name;
    const auto looks = unit->get_components_in_children<engine::MannequinBuilder>(true);
    // Exactly one builder is required, because only the first is read below and a second would go
    // unchecked.
    ASSERT_EQ(looks.size(), 1u) << name;
    const engine::MannequinBuilder& m = *looks[0];
    // A jacket counts as worn when its colour is not fully transparent. The build is rounded to
    // tenths: 1.04 becomes 10 and 1.06 becomes 11, so a difference too small to reach another
    // tenth does not set two units apart.
    const Silhouette s{m.headwear,
                       m.hair,
                       m.beard,
                       m.glasses,
                       m.jacket_color.a > 0,
                       static_cast<int>(m.build * 10 + 0.5f)};
    // insert reports false in its second value when an equal tuple is already in the set.
    EXPECT_TRUE(seen.insert(s).second) << name << " looks like another unit";
  }
}

}  // namespace
