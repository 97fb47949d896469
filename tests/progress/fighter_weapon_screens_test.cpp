// The main menu's fighter and weapon screens as the player meets them: stepping wraps both
// ways, a fresh installation owns only the first fighter and weapon, a price is paid exactly
// when the coins reach it, an upgrade fills its bar and retires its button at the last level,
// the showroom shows the fighter on the screen and turns with a drag; bad prices and stored
// numbers out of range are logged and change nothing.

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "engine/core/scene_object.h"
#include "engine/platform/preferences.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_system.h"
#include "engine/ui/ui_text.h"
#include "player/weapon_equip.h"
#include "progress/character_selection.h"
#include "progress/character_showroom.h"
#include "progress/clip_size_pips.h"
#include "progress/weapon_selection.h"
#include "progress/weapon_upgrade_row.h"
#include "support/world_fixture.h"

namespace {

using testing_support::WorldTest;

// Drives the real main_menu scene through simulated taps and checks three things: which objects
// are shown, what the preferences hold, and what was logged. Stored values have to be set before
// Open, because the screens read them as they come up.
class FighterWeaponScreens : public WorldTest {
 protected:
  FighterWeaponScreens() {
    make_engine(game_assets());
    install_game_systems();
    // A language is stored beforehand, so the menu starts as it does for a player who has already
    // chosen one.
    prefs().set_int("language_selected", 1);
  }

  engine::Preferences& prefs() { return engine::preferences(world()); }

  // The balance is written on every call, so a test that does not care about coins starts with 0
  // and not with a leftover amount.
  void Open(int coins = 0) {
    prefs().set_int("total_coins", coins);
    ASSERT_TRUE(world().load_scene("main_menu"));
    step();
  }

  // Paths are relative to the Menu object. A wrong path fails the test but still returns a fresh,
  // empty object, so the caller holds a valid reference. That object has no components, so callers
  // that go on to fetch one get null.
  engine::SceneObject& Find(const std::string& path) {
    engine::SceneObject* menu = world().find("Menu");
    engine::SceneObject* found = menu ? menu->find_child(path) : nullptr;
    if (!found) {
      ADD_FAILURE() << "no object Menu/" << path;
      return world().create_object("missing");
    }
    return *found;
  }
  // Looks at the whole chain of parents: a panel that is itself active counts as hidden when the
  // screen around it is closed.
  bool Shown(const std::string& path) { return Find(path).active_in_hierarchy(); }
  std::string TextAt(const std::string& path) {
    return Find(path).get_component<engine::UiText>()->get_text();
  }
  // Presses and releases at the centre of the object's rectangle on the screen, as a finger would,
  // with a frame after each half. Because the tap goes through the UI system and not straight to
  // the button's handler, the position on the screen matters as well.
  void Tap(const std::string& path) {
    const engine::Vec2 at = Find(path).get_component<engine::UiRect>()->screen_rect().center();
    auto* ui = world().system<engine::UiSystem>();
    ui->pointer_down(0, at);
    step();
    ui->pointer_up(0, at);
    step();
  }

  // Fetched anew on each call, so no test keeps a pointer to the component across a scene load.
  game::character_selection& Fighters() {
    return *Find("FighterPanel").get_component<game::character_selection>();
  }
  game::Weapon_selection& Weapons() {
    return *Find("Weapon_Selection").get_component<game::Weapon_selection>();
  }
  void OpenFighterScreen() { Tap("MainPanel/PlayButton"); }
  // The weapon screen is reached through the fighter screen, so opening it also exercises that
  // screen's start-up.
  void OpenWeaponScreen() {
    OpenFighterScreen();
    Tap("FighterPanel/WeaponsButton");
  }
  // The showroom models shown, by fighter number.
  std::vector<int> ShowroomShows() {
    std::vector<int> shown;
    auto* room = world().find_with_tag("characters")->get_component<game::characer_selection_env>();
    // Counting starts at 1 because the models are indexed by fighter number; slot 0 is skipped.
    // The result is a list and not a single number, so two models shown at once, or none, are
    // noticed too.
    for (size_t n = 1; n < room->characters.size(); ++n)
      if (room->characters[n]->active_in_hierarchy()) shown.push_back(static_cast<int>(n));
    return shown;
  }
  // For example, WeaponRow(2, "Damage") gives
  // Weapon_Selection/Card/Inside/Weapon2/Details/Owned/Damage. The rows sit below Owned, so they
  // show only while the weapon is owned.
  std::string WeaponRow(int weapon, const std::string& row) {
    return "Weapon_Selection/Card/Inside/Weapon" + std::to_string(weapon) + "/Details/Owned/" + row;
  }
  // Counts warnings and anything more severe over the whole log so far, not since the last call.
  int Warnings() {
    int n = 0;
    for (const auto& line : log().lines())
      n += line.level >= engine::LogLevel::kWarning;
    return n;
  }
};

TEST_F(FighterWeaponScreens, PlayOpensTheFighterScreenWithTheStoredFighterInTheShowroom) {
  // Stored before Open, so that the screen finds fighter 3 and not the default when it comes up.
  prefs().set_int("character_sel_1", 3);
  Open();
  OpenFighterScreen();
  EXPECT_FALSE(Shown("MainPanel"));
  ASSERT_TRUE(Shown("FighterPanel"));
  EXPECT_EQ(Fighters().current_character, 3);
  EXPECT_TRUE(Shown("FighterPanel/Fighter3"));
  EXPECT_FALSE(Shown("FighterPanel/Fighter1"));
  EXPECT_EQ(ShowroomShows(), std::vector<int>{3});
  Tap("FighterPanel/BackButton");
  EXPECT_TRUE(Shown("MainPanel"));
  EXPECT_TRUE(ShowroomShows().empty()) << "the showroom empties with the screen";
  EXPECT_EQ(Warnings(), 0);
}

// One tap on a step button: the stored fighter it starts from and the fighter expected afterwards.
struct StepCase {
  const char* name;
  const char* button;
  int from;
  int to;
};
// googletest finds this by name and type and prints the case's name in messages instead of its raw
// bytes.
void PrintTo(const StepCase& c, std::ostream* os) {
  *os << c.name;
}

// Takes the screen helpers from the fixture and adds the parameter through WithParamInterface,
// since the base already is a test fixture.
class FighterStepping : public FighterWeaponScreens,
                        public ::testing::WithParamInterface<StepCase> {};

TEST_P(FighterStepping, WrapsAndTheShowroomFollows) {
  prefs().set_int("character_sel_1", GetParam().from);
  Open();
  OpenFighterScreen();
  Tap(std::string("FighterPanel/") + GetParam().button);
  EXPECT_EQ(Fighters().current_character, GetParam().to);
  // Checks all three panels, so a step that shows the new fighter without hiding the old one fails
  // as well.
  for (int n = 1; n <= 3; ++n)
    EXPECT_EQ(Shown("FighterPanel/Fighter" + std::to_string(n)), n == GetParam().to) << n;
  EXPECT_EQ(ShowroomShows(), std::vector<int>{GetParam().to});
  EXPECT_EQ(prefs().get_int("character_sel_1"), GetParam().from) << "stepping stores nothing";
}

// The first two cases cross the ends of the list (3 to 1 and 1 to 3), the third is a plain step.
// The names become part of the test names, so they may hold only letters and digits and must
// differ from one another.
INSTANTIATE_TEST_SUITE_P(Fighters, FighterStepping,
                         ::testing::Values(StepCase{"ForwardFromTheLast", "NextButton", 3, 1},
                                           StepCase{"BackFromTheFirst", "PrevButton", 1, 3},
                                           StepCase{"Forward", "NextButton", 1, 2}),
                         [](const auto& test) { return std::string(test.param.name); });

// Walks through every fighter and weapon, so the defaults are checked on the panels and in the
// preferences alike.
TEST_F(FighterWeaponScreens, AFreshInstallationOwnsTheFirstFighterAndWeaponOnly) {
  Open();
  OpenFighterScreen();
  for (int n = 1; n <= 3; ++n) {
    // Calls the screen's handler directly, because the aim is to visit each fighter and not to
    // test the step buttons.
    Fighters().Character_Btn_Clicked(n);
    const std::string panel = "FighterPanel/Fighter" + std::to_string(n);
    EXPECT_EQ(Shown(panel + "/Owned"), n == 1) << n;
    EXPECT_EQ(Shown(panel + "/Locked"), n != 1) << n;
    // Showing a locked fighter must not unlock it: the key reads 1 for the first fighter and 0 for
    // the others.
    EXPECT_EQ(prefs().get_int("characters_unlocked_" + std::to_string(n)), n == 1 ? 1 : 0);
  }
  Tap("FighterPanel/WeaponsButton");
  EXPECT_TRUE(ShowroomShows().empty()) << "the weapon screen covers the showroom";
  for (int n = 1; n <= 6; ++n) {
    Weapons().weapon_btn_click(n);
    const std::string panel = "Weapon_Selection/Card/Inside/Weapon" + std::to_string(n);
    EXPECT_EQ(Shown(panel + "/Details/Owned"), n == 1) << n;
    EXPECT_EQ(Shown(panel + "/Details/Locked"), n != 1) << n;
    EXPECT_EQ(prefs().get_int("weapons_unlocked_" + std::to_string(n)), n == 1 ? 1 : 0);
  }
  // Every upgrade row of every weapon starts at level 1 and offers level 2 at its price, seen
  // here with every weapon owned so that its rows show.
  for (int n = 1; n <= 6; ++n)
    prefs().set_int("weapons_unlocked_" + std::to_string(n), 1);
  // Counts the rows really visited; the total of 6 weapons times 4 rows is compared at the end.
  int rows = 0;
  for (int n = 1; n <= 6; ++n) {
    Weapons().weapon_btn_click(n);
    // Ownership was changed in the preferences behind the screen's back. Switching the card off
    // and on brings it up again, so that it shows what is stored now.
    Find("Weapon_Selection/Card/Inside/Weapon" + std::to_string(n)).set_active(false);
    Find("Weapon_Selection/Card/Inside/Weapon" + std::to_string(n)).set_active(true);
    for (const char* name : {"ClipSize", "Damage", "Zoom", "Stability"}) {
      const std::string row = WeaponRow(n, name);
      const auto* upgrade = Find(row).get_component<game::inventory>();
      ASSERT_NE(upgrade, nullptr) << row;
      ++rows;
      EXPECT_EQ(prefs().get_int(upgrade->weapon_name), 1) << row;
      EXPECT_TRUE(Shown(row + "/Upgrade")) << row;
      // The price list is indexed by the level to be bought, so a row at level 1 has to show entry
      // 2.
      EXPECT_EQ(TextAt(row + "/Upgrade/Price"), std::to_string(upgrade->upgrade_prices.at(2)))
          << row;
    }
  }
  EXPECT_EQ(rows, 6 * 4);
  EXPECT_EQ(Warnings(), 0);
}

// A starting balance and whether it is enough for a price of 500.
struct PriceCase {
  const char* name;
  int coins;
  bool bought;
};
void PrintTo(const PriceCase& c, std::ostream* os) {
  *os << c.name;
}

class FighterPurchase : public FighterWeaponScreens,
                        public ::testing::WithParamInterface<PriceCase> {};

// The purchase is all or nothing. With 500 coins the balance falls to 0, fighter 2 is unlocked and
// becomes the stored choice. With 499 the balance, the lock and the choice stay as they were, and
// the notice opens.
TEST_P(FighterPurchase, PaysExactlyWhenTheCoinsReachThePrice) {
  Open(GetParam().coins);
  OpenFighterScreen();
  Tap("FighterPanel/NextButton");
  // The expected balances below rest on this price, so the test stops here if the scene shows
  // another one.
  ASSERT_EQ(TextAt("FighterPanel/Fighter2/Locked/Cost/Price"), "500");
  Tap("FighterPanel/Fighter2/Locked/BuyButton");
  const bool bought = GetParam().bought;
  EXPECT_EQ(prefs().get_int("total_coins"), bought ? GetParam().coins - 500 : GetParam().coins);
  EXPECT_EQ(prefs().get_int("characters_unlocked_2"), bought ? 1 : 0);
  EXPECT_EQ(prefs().get_int("character_sel_1"), bought ? 2 : 1);
  // Besides the numbered choice, a purchase writes this second key; a refused one must not even
  // create it.
  EXPECT_EQ(prefs().has_key("Character_Selected"), bought);
  EXPECT_EQ(Shown("NecPanel"), !bought);
  EXPECT_EQ(Shown("FighterPanel/Fighter2/Owned"), bought);
  EXPECT_EQ(ShowroomShows(), bought ? std::vector<int>{2} : std::vector<int>{})
      << "the notice stands where the model was";
  // Closing the notice brings back fighter 1, the stored choice, although the player had stepped
  // on to fighter 2.
  if (!bought) {
    Tap("NecPanel/Card/Inside/OkButton");
    EXPECT_EQ(ShowroomShows(), std::vector<int>{1}) << "the screen shows its stored fighter again";
  }
}

// 499 and 500 sit on either side of the limit, which catches a comparison that is off by one; 2000
// shows that only the price is taken and 1500 remain.
INSTANTIATE_TEST_SUITE_P(Fighters, FighterPurchase,
                         ::testing::Values(PriceCase{"Exactly500", 500, true},
                                           PriceCase{"OneShort", 499, false},
                                           PriceCase{"Plenty", 2000, true}),
                         [](const auto& test) { return std::string(test.param.name); });

// Steps back from weapon 1 to 6 and forward again to 1, so both ends of the list are crossed.
TEST_F(FighterWeaponScreens, WeaponSteppingWrapsBothWaysAndHighlightsTheName) {
  Open();
  OpenWeaponScreen();
  EXPECT_EQ(Weapons().current_weapon, 1);
  // The highlight colour is read from a sample object in the scene, so the test holds no colour
  // value that would have to be kept in step with the design.
  const engine::Color red =
      Find("Weapon_Selection/Looks/Red").get_component<engine::UiImage>()->color;
  Tap("Weapon_Selection/Card/Inside/PrevButton");
  EXPECT_EQ(Weapons().current_weapon, 6);
  EXPECT_TRUE(Shown("Weapon_Selection/Card/Inside/Weapon6"));
  EXPECT_FALSE(Shown("Weapon_Selection/Card/Inside/Weapon1"));
  EXPECT_EQ(Find("Weapon_Selection/Card/Inside/Name6").get_component<engine::UiImage>()->color,
            red);
  // The highlight has to leave the old name as well as reach the new one.
  EXPECT_NE(Find("Weapon_Selection/Card/Inside/Name1").get_component<engine::UiImage>()->color,
            red);
  Tap("Weapon_Selection/Card/Inside/NextButton");
  EXPECT_EQ(Weapons().current_weapon, 1);
  EXPECT_TRUE(Shown("Weapon_Selection/Card/Inside/Weapon1"));
  EXPECT_EQ(prefs().get_int("weapon_sel_1"), 1) << "only showing, buying and equipping store";
}

// Follows one balance through the screen: 450 coins pay for weapon 2 and leave 50, which is too
// little for weapon 3, and equipping weapon 1 again costs nothing.
TEST_F(FighterWeaponScreens, BuyingAWeaponSelectsItAndEquipStoresTheShownOne) {
  Open(450);
  OpenWeaponScreen();
  Tap("Weapon_Selection/Card/Inside/Name2");
  Tap("Weapon_Selection/Card/Inside/Weapon2/Details/Locked/BuyButton");
  EXPECT_EQ(prefs().get_int("total_coins"), 50);
  EXPECT_EQ(prefs().get_int("weapons_unlocked_2"), 1);
  // Buying writes both the current weapon and the stored selection, so the new weapon is in use
  // without a further tap on EQUIP.
  EXPECT_EQ(prefs().get_int("current_weapon"), 2);
  EXPECT_EQ(prefs().get_int("weapon_sel_1"), 2);
  EXPECT_TRUE(Shown("Weapon_Selection/Card/Inside/Weapon2/Details/Owned"));
  EXPECT_TRUE(Shown(WeaponRow(2, "Equipped"))) << "the bought weapon is the chosen one";
  EXPECT_FALSE(Shown(WeaponRow(2, "EquipButton")));
  // The balance on the screen is compared too, since it has to be refreshed after the purchase and
  // not only in the preferences.
  EXPECT_EQ(TextAt("Weapon_Selection/Card/Inside/Column/Balance/Coins"), "50");
  // Not enough for the next: the notice, nothing else.
  Tap("Weapon_Selection/Card/Inside/Name3");
  Tap("Weapon_Selection/Card/Inside/Weapon3/Details/Locked/BuyButton");
  EXPECT_TRUE(Shown("NecPanel"));
  EXPECT_EQ(prefs().get_int("total_coins"), 50);
  EXPECT_EQ(prefs().get_int("weapons_unlocked_3"), 0);
  Tap("NecPanel/Card/Inside/OkButton");
  EXPECT_TRUE(ShowroomShows().empty()) << "the weapon screen still covers the showroom";
  // The pistol offers EQUIP until it is equipped.
  Tap("Weapon_Selection/Card/Inside/Name1");
  EXPECT_FALSE(Shown(WeaponRow(1, "Equipped")));
  Tap(WeaponRow(1, "EquipButton"));
  EXPECT_EQ(prefs().get_int("weapon_sel_1"), 1);
  EXPECT_TRUE(Shown(WeaponRow(1, "Equipped")));
  EXPECT_FALSE(Shown(WeaponRow(1, "EquipButton")));
  Tap("Weapon_Selection/Card/Inside/BackButton");
  EXPECT_FALSE(Shown("Weapon_Selection"));
  EXPECT_EQ(ShowroomShows(), std::vector<int>{1}) << "back on the fighter screen";
}

TEST_F(FighterWeaponScreens, UpgradingToTheLastLevelFillsSixtyPercentAndRetiresTheButton) {
  // Both rows start at level 2, one step below the last, so a single tap on each reaches the top.
  prefs().set_int("weapon_1_damage", 2);
  prefs().set_int("weapon_1_clipsize", 2);
  Open(1000);
  OpenWeaponScreen();
  const std::string damage = WeaponRow(1, "Damage");
  auto* bar = Find(damage + "/Track/Fill").get_component<engine::UiImage>();
  // The bar fills by a fifth per level: 0.4 at level 2 and 0.6 at level 3, which is the last. A
  // full upgrade therefore never fills the whole bar.
  EXPECT_FLOAT_EQ(bar->fill_amount, 0.4f);
  EXPECT_EQ(TextAt(damage + "/Upgrade/Price"), "250");
  Tap(damage + "/Upgrade");
  EXPECT_EQ(prefs().get_int("weapon_1_damage"), 3);
  EXPECT_EQ(prefs().get_int("total_coins"), 750);
  EXPECT_FLOAT_EQ(bar->fill_amount, 0.6f);
  EXPECT_FALSE(Shown(damage + "/Upgrade"));
  EXPECT_TRUE(Shown(damage + "/Max"));
  EXPECT_EQ(TextAt("Weapon_Selection/Card/Inside/Column/Balance/Coins"), "750");

  // The clip-size pips follow the level their row buys.
  const std::string clip = WeaponRow(1, "ClipSize");
  // Draws the three pips as text, '#' for lit and '.' for dark, so a mismatch is readable at a
  // glance: level 2 gives "##." and level 3 gives "###".
  auto pips = [&] {
    std::string on;
    for (int k = 1; k <= 3; ++k)
      on += Shown(clip + "/Pips/Pip" + std::to_string(k)) ? '#' : '.';
    return on;
  };
  EXPECT_EQ(pips(), "##.");
  Tap(clip + "/Upgrade");
  EXPECT_EQ(pips(), "###");
  EXPECT_FALSE(Shown(clip + "/Upgrade"));
  // Both upgrades cost 250, so the 1000 coins went to 750 and then to 500.
  EXPECT_EQ(prefs().get_int("total_coins"), 500);
}

// A refused upgrade leaves the row at level 1 and the 99 coins untouched; the notice is the one
// visible effect.
TEST_F(FighterWeaponScreens, AnUpgradeShortOfCoinsShowsTheNoticeOnly) {
  Open(99);
  OpenWeaponScreen();
  Tap(WeaponRow(1, "Zoom/Upgrade"));
  EXPECT_TRUE(Shown("NecPanel"));
  EXPECT_EQ(prefs().get_int("weapon_1_zoom"), 1);
  EXPECT_EQ(prefs().get_int("total_coins"), 99);
}

// The turn depends on the direction of a move and not on its length, so 4 pixels count as much as
// 200.
TEST_F(FighterWeaponScreens, DraggingTurnsTheShowroomTenDegreesAnEvent) {
  Open();
  OpenFighterScreen();
  // The turning part is the Turntable child, not the object tagged characters that holds it.
  engine::SceneObject& turntable = *world().find_with_tag("characters")->find_child("Turntable");
  const float start = turntable.local_rotation().euler_angles().y;
  auto* ui = world().system<engine::UiSystem>();
  const engine::Vec2 at =
      Find("FighterPanel/TurnArea").get_component<engine::UiRect>()->screen_rect().center();
  ui->pointer_down(0, at);
  step();
  // Three moves to the right of 40, 4 and 200 pixels, then one back: a fixed step each.
  float x = at.x;
  // Each move gets a frame of its own, so it arrives as a separate drag event. Moves to the right
  // turn the angle down by 10 degrees and moves to the left turn it up: -10 - 10 - 10 + 10 = -20.
  for (float dx : {40.0f, 4.0f, 200.0f, -30.0f}) {
    x += dx;
    ui->pointer_move(0, {x, at.y});
    step();
  }
  ui->pointer_up(0, {x, at.y});
  step();
  float turned = turntable.local_rotation().euler_angles().y - start;
  // Angles wrap at a full turn, so the difference may be off by 360. A start of 5 and an end of
  // 345 give 340, which becomes -20 here.
  while (turned > 180)
    turned -= 360;
  while (turned <= -180)
    turned += 360;
  EXPECT_NEAR(turned, -20.0f, 0.01f) << "three steps one way, one back";
}

// The price is read from the label's text, so spoiling that text spoils the purchase. Even with
// 5000 coins nothing is bought, and no notice opens, because the trouble is not a lack of coins.
TEST_F(FighterWeaponScreens, APriceThatIsNoNumberBuysNothingAndIsLoggedOnce) {
  Open(5000);
  OpenFighterScreen();
  Tap("FighterPanel/NextButton");
  // These are capital letters O after the 5, not zeros, so the text looks like a price but does
  // not parse as one.
  Find("FighterPanel/Fighter2/Locked/Cost/Price").get_component<engine::UiText>()->set_text("5OO");
  Tap("FighterPanel/Fighter2/Locked/BuyButton");
  Tap("FighterPanel/Fighter2/Locked/BuyButton");
  EXPECT_EQ(prefs().get_int("total_coins"), 5000);
  EXPECT_EQ(prefs().get_int("characters_unlocked_2"), 0);
  EXPECT_FALSE(Shown("NecPanel"));
  EXPECT_TRUE(Shown("FighterPanel/Fighter2")) << "the screen stays usable";
  // Two taps, one warning: a second tap must not fill the log with the same message.
  EXPECT_EQ(Warnings(), 1);
}

// One number lies above the range (9 of 3 fighters) and one below it (-2), so both ends are
// tested. The two bad values give two warnings in all.
TEST_F(FighterWeaponScreens, StoredNumbersOutOfRangeShowTheFirstFighterAndWeapon) {
  prefs().set_int("character_sel_1", 9);
  prefs().set_int("weapon_sel_1", -2);
  Open();
  OpenFighterScreen();
  EXPECT_EQ(Fighters().current_character, 1);
  EXPECT_EQ(ShowroomShows(), std::vector<int>{1});
  Tap("FighterPanel/WeaponsButton");
  EXPECT_EQ(Weapons().current_weapon, 1);
  EXPECT_TRUE(Shown("Weapon_Selection/Card/Inside/Weapon1"));
  // The bad -2 is replaced in the store once the weapon screen has been shown.
  EXPECT_EQ(prefs().get_int("weapon_sel_1"), 1) << "showing the screen stores the weapon shown";
  EXPECT_EQ(Warnings(), 2);
}

TEST_F(FighterWeaponScreens, AMissingSubPanelIsReportedAndTheOthersStillWork) {
  Open();
  // Has to happen after Open, which creates the panel, and before the screen is shown.
  Fighters().guns.pop_back();  // as if the scene had lost fighter 3's sub-panel
  OpenFighterScreen();
  // Steps back from 1 to 3, the fighter whose sub-panel is gone. The number still moves on, so the
  // next step reaches 2 instead of getting stuck.
  Tap("FighterPanel/PrevButton");
  EXPECT_EQ(Fighters().current_character, 3);
  Tap("FighterPanel/PrevButton");
  EXPECT_TRUE(Shown("FighterPanel/Fighter2"));
  EXPECT_EQ(Warnings(), 1);
}

// What the bought levels make of a gun.
struct UpgradeCase {
  const char* name;
  // Four levels, the first of which is the clip size, as the ClipTwo case shows: it alone raises
  // the number of shots.
  game::WeaponUpgradeLevels levels;
  int shots;
  int damage;
  float duration;
  float knock_back;
};
void PrintTo(const UpgradeCase& c, std::ostream* os) {
  *os << c.name;
}

// Needs no world or scene, as UpgradedWeapon works on plain values; hence the plain googletest
// base.
class WeaponUpgrades : public ::testing::TestWithParam<UpgradeCase> {};

TEST_P(WeaponUpgrades, MakeTheGunCarryMoreHitHarderAndShootFaster) {
  // Base values chosen so that the steps are easy to follow: 12 shots, damage 4, duration 0.4 and
  // knock-back 2.
  game::Weapon gun;
  gun.timesToUse = 12;
  gun.damageObject.damage = 4;
  gun.damageObject.duration = 0.4f;
  gun.damageObject.knockBackForce = 2;
  // The upgraded gun is a separate value.
  const game::Weapon upgraded = game::UpgradedWeapon(gun, GetParam().levels);
  EXPECT_EQ(upgraded.timesToUse, GetParam().shots);
  EXPECT_EQ(upgraded.damageObject.damage, GetParam().damage);
  EXPECT_FLOAT_EQ(upgraded.damageObject.duration, GetParam().duration);
  EXPECT_FLOAT_EQ(upgraded.damageObject.knockBackForce, GetParam().knock_back);
}

// Each clip level adds half the base shots: 12, 18, 24. The duration falls by 15 percent of its
// base per level: 0.4, 0.34, 0.28. In the last case 9 counts as the top level, giving 24 shots,
// and -1 as the first, leaving damage at 4.
INSTANTIATE_TEST_SUITE_P(
    Levels, WeaponUpgrades,
    ::testing::Values(UpgradeCase{"AllFirst", {1, 1, 1, 1}, 12, 4, 0.4f, 2},
                      UpgradeCase{"ClipTwo", {2, 1, 1, 1}, 18, 4, 0.4f, 2},
                      UpgradeCase{"AllTop", {3, 3, 3, 3}, 24, 6, 0.28f, 4},
                      UpgradeCase{"OutOfRangeIsClamped", {9, -1, 1, 2}, 24, 4, 0.34f, 2}),
    [](const auto& test) { return std::string(test.param.name); });

}  // namespace
