// The item store: buying packs with coins, the not-enough-coins panel, the category tabs, the
// pause it makes inside a level, the offers' price labels and the OK button of the
// not-enough-coins panel.

#include <gtest/gtest.h>

#include <limits>

#include <string>
#include <vector>

#include "engine/input/input_system.h"
#include "engine/platform/preferences.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_text.h"
#include "level/ingame_gui.h"
#include "progress/game_data.h"
#include "progress/not_enough_coins_panel.h"
#include "progress/pref_keys.h"
#include "progress/purchase_meta.h"
#include "progress/store_item_controller.h"
#include "progress/store_selection.h"
#include "progress/stored_count_label.h"
#include "support/world_fixture.h"

namespace {

using game::store_selection;
namespace keys = game::pref_keys;

// The two looks differ in red, green and blue, so a tab's colour alone tells which look the store
// has copied onto it.
constexpr engine::Color kSelected{0, 0, 1, 1};
constexpr engine::Color kNormal{0.5f, 0.5f, 0.5f, 1};

// A store panel with one offer per category (its button carrying the offer), three tabs, the
// two tab looks, a coin label and a not-enough-coins panel; hidden until a test shows it.
class StoreTest : public testing_support::WorldTest {
 protected:
  // The game systems belong to one engine. A test that calls make_engine() again gets a new world
  // without them and has to repeat this call before it builds anything.
  StoreTest() { install_game_systems(); }

  // Looked up through world() on each call and not kept in a field, because some tests replace the
  // engine halfway and a kept reference would still point at the earlier world's preferences.
  engine::Preferences& prefs() { return engine::preferences(world()); }

  // `in_level`: a fighter exists, so the store is a level's modal pause.
  void Build(bool in_level) {
    // This tagged object is the whole difference between the two modes: with it the store sets the
    // time scale to 0 while it shows, without it is_game_play stays false. It is created before
    // the store is first shown.
    if (in_level) world().create_object("Fighter").set_tag("Player");
    // The item controller sits on an object of its own, not under the panel, so it keeps running
    // while the store is hidden.
    items = &world().create_object("Items").add_component<game::store_item_controller>();
    nec = &world().create_object("NotEnoughCoins");
    // Starts hidden, so that finding it active later proves that a purchase was refused.
    nec->set_active(false);
    panel = &world().create_object("Store");
    // Hidden before the store component is added. The component is then first enabled by a test
    // showing the panel, when the tabs, looks, offers and panels set below are in place.
    panel->set_active(false);
    store = &panel->add_component<store_selection>();
    store->Selected_Sprite = &Look("Selected", kSelected);
    store->Normal_Sprite = &Look("Normal", kNormal);
    // Tabs are numbered from 1, so slot 0 holds an empty reference. The loop below then puts
    // MedicTab at 1, PowerTab at 2 and ButtKickTab at 3, the numbers that previous_num and
    // button_item_clicked() use.
    store->Panels.push_back({});
    for (const char* name : {"MedicTab", "PowerTab", "ButtKickTab"}) {
      auto& tab = world().create_object(name, panel).add_component<engine::UiImage>();
      // Every tab starts with the normal look, so a selected colour seen later must have been set
      // by the store.
      tab.color = kNormal;
      store->Panels.push_back(&tab);
    }
    // The tests' sums rest on these offers: 3 kits for 100 coins, 2 strikes for 150 and 5 butt
    // kicks for 400.
    store->medic_panels = {&Offer("MedicOffer", 3, 100)};
    store->power_panels = {&Offer("PowerOffer", 2, 150)};
    store->Butt_Kick_Panels = {&Offer("ButtKickOffer", 5, 400)};
    store->nec_panel = nec;
    // The balance label is a child of the panel, so it is hidden and shown together with the
    // store. Its show_values component writes the coin count into the UiText on the same object.
    engine::SceneObject& label = world().create_object("CoinLabel", panel);
    coins_text = &label.add_component<engine::UiText>();
    label.add_component<game::show_values>().type = game::value_type::coins;
  }

  // Shows the store and runs one frame, so that both the work done on enabling and the first
  // per-frame work are over when it returns. A test that must look between the two calls
  // set_active() itself.
  void Show() {
    panel->set_active(true);
    step();
  }
  // The counterpart of Show(): the frame after hiding lets anything deferred finish before the
  // test reads the time scale or shows the store again.
  void Hide() {
    panel->set_active(false);
    step();
  }
  // The offer's button (the offer panel's only child).
  engine::SceneObject* ButtonOf(const std::vector<engine::ObjectRef>& offers) {
    // Call it after Build(): front() needs a non-empty list, and Offer() must have made the
    // button. The button and not the offer panel goes to the buy methods, because the button
    // carries the purchase_meta with price and item count.
    return offers.front()->children().front();
  }
  // Takes the tab number counted from 1. Slot 0 is an empty reference and must not be asked for.
  const engine::Color& TabColour(int no) { return store->Panels[no]->color; }
  // Reads the first offer's own active flag, not whether it is visible on screen, so a hidden
  // store panel does not change the answer. A test with two offers in a category has to check the
  // second one itself.
  bool OffersShown(const std::vector<engine::ObjectRef>& offers) {
    return offers.front()->active_self();
  }

  // Not owned here: the objects belong to the world. The pointers are null until Build() and go
  // stale when make_engine() replaces the world, so the purchase table calls Build() again for
  // each case.
  engine::SceneObject* panel = nullptr;
  engine::SceneObject* nec = nullptr;
  store_selection* store = nullptr;
  game::store_item_controller* items = nullptr;
  engine::UiText* coins_text = nullptr;

 private:
  // Makes a look outside the store panel. The texture path comes from the name, so "Selected"
  // gives "ui/Selected.png", which the tab test compares to see that the texture is copied along
  // with the colour.
  engine::UiImage& Look(const std::string& name, engine::Color colour) {
    auto& image = world().create_object(name).add_component<engine::UiImage>();
    image.color = colour;
    image.texture = "ui/" + name + ".png";
    return image;
  }
  // Builds the offer as panel, then offer, then button, and returns the offer, since the store's
  // lists hold offers. ButtonOf() goes the one step down again.
  engine::SceneObject& Offer(const std::string& name, int items_given, int price) {
    engine::SceneObject& offer = world().create_object(name, panel);
    engine::SceneObject& button = world().create_object(name + "Button", &offer);
    auto& meta = button.add_component<game::purchase_meta>();
    meta.number_of_items = items_given;
    meta.price = price;
    // No text_label is named for the offer, and this is the one text on or below the button.
    button.add_component<engine::UiText>();
    return offer;
  }
};

// Each case makes one purchase and compares every place where its result shows: the saved balance
// and count, the store's own total, the label and the not-enough-coins panel. The first two cases
// fix the boundary: at a price of 100, a balance of 100 is enough and 99 is not.
TEST_F(StoreTest, BuyingAPackSpendsItsPriceAndAddsItsItemsOrOpensTheNotEnoughCoinsPanel) {
  // Each category has a buy method of its own, so the case names the category and the switch below
  // picks the method.
  enum class Item { kMedic, kPower, kButtKick };
  // coins and owned are saved before the store opens, the _after values are expected once the
  // purchase is made. refused means the not-enough-coins panel opens and neither number changes.
  struct Case {
    const char* what;
    Item item;
    std::string_view key;
    int coins, owned;
    int coins_after, owned_after;
    bool refused;
  };
  // Worked through for the strikes: 500 - 150 = 350 coins and 1 + 2 = 3 strikes. For the butt
  // kicks: 400 - 400 = 0 coins and 2 + 5 = 7.
  const Case cases[] = {
      {"3 kits for exactly the balance", Item::kMedic, keys::kPlayerMedic, 100, 0, 0, 3, false},
      {"one coin short of 3 kits", Item::kMedic, keys::kPlayerMedic, 99, 0, 99, 0, true},
      {"2 strikes for 150 from 500", Item::kPower, keys::kIntantPowerKill, 500, 1, 350, 3, false},
      {"5 butt kicks for 400 on top of 2", Item::kButtKick, keys::kButtKicks, 400, 2, 0, 7, false},
      {"no coins for butt kicks", Item::kButtKick, keys::kButtKicks, 0, 2, 0, 2, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh engine per case, so that neither the saved numbers nor an opened not-enough-coins
    // panel carries over from the case before.
    make_engine({});
    install_game_systems();
    prefs().set_int(keys::kTotalCoins, c.coins);
    // Sets all three counts, not just the one being bought. A missing key may be given a default
    // (the fresh-install test below sees butt kicks start at 2), and then the check for 0 at the
    // end would fail for the wrong reason.
    for (std::string_view key : {keys::kPlayerMedic, keys::kIntantPowerKill, keys::kButtKicks})
      prefs().set_int(key, key == c.key ? c.owned : 0);
    Build(/*in_level=*/true);
    Show();

    // The buy methods are called directly with the offer's button, as a click on it would pass it.
    // Real touches are left to the scene tests further down.
    switch (c.item) {
      case Item::kMedic:
        store->buy_medic_pack(ButtonOf(store->medic_panels));
        break;
      case Item::kPower:
        store->buy_power_pack(ButtonOf(store->power_panels));
        break;
      case Item::kButtKick:
        store->buy_Butt_Kick(ButtonOf(store->Butt_Kick_Panels));
        break;
    }
    // Gives the balance label a frame to pick up the new number before its text is read.
    step();

    EXPECT_EQ(prefs().get_int(keys::kTotalCoins), c.coins_after);
    EXPECT_EQ(prefs().get_int(c.key), c.owned_after);
    // The store keeps its own copy of the balance, which must agree with the saved one after a
    // refusal as well as after a purchase.
    EXPECT_EQ(store->total_coins, c.coins_after);
    EXPECT_EQ(nec->active_self(), c.refused);
    EXPECT_EQ(coins_text->get_text(), std::to_string(c.coins_after)) << "the balance label";
    // Catches a buy method that writes its items under another category's key.
    for (std::string_view key : {keys::kPlayerMedic, keys::kIntantPowerKill, keys::kButtKicks}) {
      if (key != c.key) {
        EXPECT_EQ(prefs().get_int(key), 0) << key << " untouched";
      }
    }
  }
}

// A running level holds its own kit count beside the saved one, so a purchase has to reach both: 1
// kit owned plus 3 bought makes 4.
TEST_F(StoreTest, APurchaseInALevelReachesTheLevelsItemCountsAtOnce) {
  prefs().set_int(keys::kTotalCoins, 100);
  prefs().set_int(keys::kPlayerMedic, 1);
  Build(/*in_level=*/true);
  // The controller needs this frame to take the saved count over. Without the assertion below, a
  // controller that first read its count after the purchase could pass the test.
  step();
  ASSERT_EQ(items->medic_pack_count, 1);
  Show();
  // No step() follows on purpose: a count refreshed a frame later would fail the next line.
  store->buy_medic_pack(ButtonOf(store->medic_panels));
  EXPECT_EQ(items->medic_pack_count, 4) << "without waiting for a frame";
  // Using one of the 4 kits must save 3. Had the controller kept its old count of 1, it would have
  // saved 0 and lost the bought kits.
  items->use_medic_kit();
  EXPECT_EQ(prefs().get_int(keys::kPlayerMedic), 3) << "the bought kits can be used";
}

// With one below the largest int owned, adding 3 would overflow, which is undefined for a signed
// int in C++. The sum has to stop at the largest int instead of wrapping to a negative count.
TEST_F(StoreTest, AnItemCountAtTheLimitStaysThereAfterAPurchase) {
  prefs().set_int(keys::kTotalCoins, 100);
  prefs().set_int(keys::kPlayerMedic, std::numeric_limits<int>::max() - 1);
  Build(/*in_level=*/false);
  step();
  Show();
  store->buy_medic_pack(ButtonOf(store->medic_panels));
  // The pack is neither refused nor given for nothing at the limit. Just the fact that coins were
  // taken is checked here, the exact price is covered by the purchase table.
  EXPECT_LT(prefs().get_int(keys::kTotalCoins), 100) << "the pack was paid for";
  EXPECT_EQ(prefs().get_int(keys::kPlayerMedic), std::numeric_limits<int>::max());
}

// The price must come off the balance saved at the moment of buying: 500 - 100 = 400. Taking it
// off the 300 seen when the store opened would save 200 and wipe out the reward.
TEST_F(StoreTest, CoinsEarnedWhileTheStoreShowsAreKeptByTheNextPurchase) {
  prefs().set_int(keys::kTotalCoins, 300);
  Build(/*in_level=*/false);
  Show();
  prefs().set_int(keys::kTotalCoins, 500);  // a reward paid out while the store is open
  store->buy_medic_pack(ButtonOf(store->medic_panels));
  EXPECT_EQ(prefs().get_int(keys::kTotalCoins), 400);
}

// The balance of 1000 covers every offer, so if nothing is bought the cause is the missing offer
// and not the price. For the same reason the not-enough-coins panel has to stay closed.
TEST_F(StoreTest, AClickOnSomethingThatIsNoOfferBuysNothing) {
  prefs().set_int(keys::kTotalCoins, 1000);
  Build(/*in_level=*/false);
  Show();
  // Read after the store is up instead of being taken as 0, because this test does not set the key
  // itself.
  const int kits = prefs().get_int(keys::kPlayerMedic);
  engine::SceneObject& plain = world().create_object("NotAnOffer");
  // Two ways to have no offer: an object without purchase_meta, and an empty reference. Each logs
  // its own line, which gives the count of 2 below.
  store->buy_medic_pack(&plain);
  store->buy_power_pack({});
  EXPECT_EQ(prefs().get_int(keys::kTotalCoins), 1000);
  EXPECT_EQ(prefs().get_int(keys::kPlayerMedic), kits);
  EXPECT_FALSE(nec->active_self());
  EXPECT_EQ(log().count("nothing bought"), 2);
}

TEST_F(StoreTest, InALevelTheStoreStopsGameTimeWhileItShows) {
  Build(/*in_level=*/true);
  // A frame with the store built but hidden shows that its mere presence does not stop the time.
  step();
  ASSERT_EQ(world().time().time_scale(), 1.0);
  // Not Show(), whose frame would cover up a pause that sets in one frame late.
  panel->set_active(true);
  EXPECT_EQ(world().time().time_scale(), 0.0) << "the first showing, before another frame";
  step();
  EXPECT_EQ(world().time().time_scale(), 0.0);
  Hide();
  EXPECT_EQ(world().time().time_scale(), 1.0);
  // The second showing matters because a pause made just once, at the component's first start,
  // would pass everything above.
  Show();
  EXPECT_EQ(world().time().time_scale(), 0.0) << "every later showing";
  // back_pressed() both hides the panel and lets time run again, and has done so by the time it
  // returns, since no frame is stepped before the checks.
  store->back_pressed();
  EXPECT_FALSE(panel->active_self());
  EXPECT_EQ(world().time().time_scale(), 1.0);
}

TEST_F(StoreTest, OutsideALevelTheStoreLeavesGameTimeRunning) {
  Build(/*in_level=*/false);
  Show();
  // Several frames, so that a pause set in by a later frame would be noticed too.
  step(3);
  EXPECT_FALSE(store->is_game_play);
  EXPECT_EQ(world().time().time_scale(), 1.0);
}

// previous_num holds the number of the highlighted tab. A click gives that tab the normal look,
// the clicked one the selected look, and leaves just the clicked category's offers active.
TEST_F(StoreTest, ATabHighlightsItselfAndShowsOnlyItsOwnOffers) {
  Build(/*in_level=*/false);
  Show();
  EXPECT_EQ(store->previous_num, 1);
  EXPECT_EQ(TabColour(1), kSelected);
  EXPECT_EQ(store->Panels[1]->texture, "ui/Selected.png");
  EXPECT_TRUE(OffersShown(store->medic_panels));

  store->button_item_clicked(store_selection::kButtKickTab);
  EXPECT_EQ(TabColour(1), kNormal);
  EXPECT_EQ(store->Panels[1]->texture, "ui/Normal.png");
  EXPECT_EQ(TabColour(3), kSelected);
  EXPECT_EQ(store->previous_num, 3);
  EXPECT_FALSE(OffersShown(store->medic_panels));
  EXPECT_FALSE(OffersShown(store->power_panels));
  EXPECT_TRUE(OffersShown(store->Butt_Kick_Panels));

  // Going on from tab 3 shows that the tab just left is reset. Code that always reset tab 1 would
  // have passed the first click.
  store->button_item_clicked(store_selection::kPowerTab);
  EXPECT_EQ(TabColour(3), kNormal);
  EXPECT_EQ(TabColour(2), kSelected);
  EXPECT_TRUE(OffersShown(store->power_panels));
  EXPECT_FALSE(OffersShown(store->Butt_Kick_Panels));
}

TEST_F(StoreTest, ReopeningTheStoreStartsAgainOnTheFirstTabWithItsOffers) {
  Build(/*in_level=*/false);
  Show();
  // Leaves the store on tab 2, so that reopening has something to undo: tab 2 must lose its
  // highlight as well as tab 1 gaining it.
  store->button_item_clicked(store_selection::kPowerTab);
  Hide();
  Show();
  EXPECT_EQ(store->previous_num, 1);
  EXPECT_EQ(TabColour(1), kSelected);
  EXPECT_EQ(TabColour(2), kNormal);
  EXPECT_TRUE(OffersShown(store->medic_panels));
  EXPECT_FALSE(OffersShown(store->power_panels));
}

TEST_F(StoreTest, TabsOutOfRangeChangeNoLookAndShowNoOffers) {
  Build(/*in_level=*/false);
  Show();
  // Panels has 4 slots, 0 to 3, so 7 is past its end. The old tab still loses its highlight and
  // all offers are hidden, but no tab is highlighted in its place.
  store->button_item_clicked(7);
  EXPECT_EQ(TabColour(1), kNormal);
  EXPECT_FALSE(OffersShown(store->medic_panels));
  EXPECT_FALSE(OffersShown(store->power_panels));
  EXPECT_FALSE(OffersShown(store->Butt_Kick_Panels));
  // A valid click has to work after the bad one, so resetting the previous tab must cope with
  // whatever the 7 left in previous_num.
  store->button_item_clicked(2);
  EXPECT_EQ(TabColour(2), kSelected);
}

TEST_F(StoreTest, OpeningOneOfferOfACategoryHidesTheOtherMedicAndPowerOffers) {
  Build(/*in_level=*/false);
  // A bare object is enough for the second offer, since the test looks at visibility and buys
  // nothing.
  engine::SceneObject& second = world().create_object("MedicOffer2", panel);
  store->medic_panels.push_back(&second);
  Show();
  // The open methods take a position in their category's list counted from 0, unlike the tab
  // numbers. So 1 is the second medic offer.
  store->open_medic(1);
  EXPECT_FALSE(store->medic_panels[0]->active_self());
  EXPECT_TRUE(second.active_self());
  EXPECT_FALSE(OffersShown(store->power_panels));
  // Opening a power offer also hides the medic offer that was open: the two categories share one
  // visible offer.
  store->open_power(0);
  EXPECT_FALSE(second.active_self());
  EXPECT_TRUE(OffersShown(store->power_panels));
  store->open_power(5);  // no such offer: everything of the two categories hidden
  EXPECT_FALSE(OffersShown(store->power_panels));
}

// The purchase_meta stands alone here, without a store around it, so it must fill in its label by
// itself.
TEST_F(StoreTest, AnOffersPriceLabelShowsItsPriceFromItsFirstFrame) {
  engine::SceneObject& button = world().create_object("Offer");
  engine::SceneObject& price = world().create_object("Price", &button);
  auto& label = price.add_component<engine::UiText>();
  // A placeholder that is no price, so the "250" read later can come from nowhere but the
  // component.
  label.set_text("?");
  auto& meta = button.add_component<game::purchase_meta>();
  meta.price = 250;
  step();
  EXPECT_EQ(label.get_text(), "250") << "found below the button when none is named";

  engine::SceneObject& other = world().create_object("Other");
  // This label is not below the button, so a search among the children cannot find it and
  // text_label is the one way to it.
  auto& named = world().create_object("Named").add_component<engine::UiText>();
  auto& meta2 = other.add_component<game::purchase_meta>();
  meta2.price = 400;
  meta2.text_label = &named;
  step();
  EXPECT_EQ(named.get_text(), "400");
}

// Stands for a weapon screen that shows its fighter again when asked.
class WeaponScreen : public engine::Component {
 public:
  static constexpr std::string_view kTypeName = "WeaponScreen";
  // Registers the method under a name. The panel code cannot know this test's class, so the name
  // is how it can reach the method.
  static void bind(engine::TypeBuilder<WeaponScreen>& type) {
    type.operation("make_character_enable", &WeaponScreen::make_character_enable);
  }
  // Counts the calls instead of noting that one came, so a screen asked twice would fail as well.
  void make_character_enable() { ++asked; }
  int asked = 0;
};

// Each case shows a different set of panels behind the not-enough-coins panel, presses OK and
// checks what happens to them. The weapon screen is asked to show its fighter just when no
// settings panel lies over it, and the advert comes up over the main menu alone.
TEST_F(StoreTest, OkClosesTheNotEnoughCoinsPanelAndRestoresTheScreenBehindIt) {
  // The four flags after the text say which panels show before OK is pressed, the last three
  // fields what pressing it must cause.
  struct Case {
    const char* what;
    bool main_menu, weapons, settings, fighters;
    bool advert_offered;
    int weapon_asked;
    int fighter_reshown;
  };
  const Case cases[] = {
      {"over the main menu", true, false, false, false, true, 0, 0},
      {"over the weapon screen", false, true, false, false, false, 1, 0},
      {"over the weapon screen under settings", false, true, true, false, false, 0, 0},
      {"over the fighter screen", false, false, false, true, false, 0, 1},
      {"over nothing of these (in a level)", false, false, false, false, false, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    make_engine({});
    install_game_systems();
    // The type must be registered again in each new world, before the component is added.
    world().types().add<WeaponScreen>();
    auto panel_shown = [&](const char* name, bool shown) -> engine::SceneObject& {
      engine::SceneObject& o = world().create_object(name);
      o.set_active(shown);
      return o;
    };
    engine::SceneObject& menu = panel_shown("MainMenu", c.main_menu);
    // Hidden in every case, so if it is active after OK, ok_pressed() has shown it.
    engine::SceneObject& advert = panel_shown("Advert", false);
    engine::SceneObject& weapons = panel_shown("Weapons", c.weapons);
    auto& weapon_screen = weapons.add_component<WeaponScreen>();
    engine::SceneObject& settings = panel_shown("Settings", c.settings);
    engine::SceneObject& fighters = panel_shown("Fighters", c.fighters);
    // The probe writes a journal line whenever the panel is enabled, which makes switching it off
    // and on again visible although its final state is unchanged.
    add_probe("fighter screen", &fighters);
    engine::SceneObject& nec_object = world().create_object("Nec");
    auto& ok = nec_object.add_component<game::nec_selection>();
    ok.main_menu_panel = &menu;
    ok.adv_panel = &advert;
    ok.weapon_selection_panel = &weapons;
    ok.settings_panel = &settings;
    ok.Character_Selection_Panel = &fighters;
    step();
    // A panel that starts active may have been journalled as enabled already, so the check below
    // counts from here on.
    const int shown_before = journal().count("fighter screen:on_enable");

    ok.ok_pressed();

    EXPECT_FALSE(nec_object.active_self());
    EXPECT_EQ(advert.active_self(), c.advert_offered);
    EXPECT_EQ(weapon_screen.asked, c.weapon_asked);
    EXPECT_EQ(journal().count("fighter screen:on_enable") - shown_before, c.fighter_reshown);
    // Showing the fighter screen again must leave it as it was: still active if it was, and not
    // opened if it was hidden.
    EXPECT_TRUE(fighters.active_self() == c.fighters);
  }
}

TEST_F(StoreTest, TheNotEnoughCoinsPanelRefreshesTheValueLabelsAndRemembersWhoOpenedIt) {
  auto& label = world().create_object("Kits").add_component<engine::UiText>();
  label.object().add_component<game::show_values>().type = game::value_type::medic;
  auto& ok = world().create_object("Nec").add_component<game::nec_selection>();
  engine::SceneObject& opener = world().create_object("Store");
  step();
  // Saved after the label's first frame, so the label is out of date until show_val() refreshes
  // it. No frame is stepped in between, which would blur who did the refresh.
  prefs().set_int(keys::kPlayerMedic, 6);
  ok.show_val();
  EXPECT_EQ(label.get_text(), "6");
  ok.set_prev_panel(&opener);
  EXPECT_EQ(ok.prev_panel.get(), &opener);
}

// The stores of the real scenes: in the level scene "1", out of medic kits, the medic button
// opens the store over the frozen fight; the main menu opens its own from the main panel.
class StoreSceneTest : public testing_support::WorldTest {
 protected:
  // Starts a level with the given coins and kits. The preferences and the level number are set
  // before the scene loads, so that its objects find them on starting. An ASSERT that fails in
  // here returns from this helper alone, and the test itself goes on.
  void Load(int coins, int kits) {
    make_engine(game_assets(), 1.0 / 60.0, 11);
    install_game_systems();
    prefs().set_int(keys::kTotalCoins, coins);
    prefs().set_int(keys::kPlayerMedic, kits);
    prefs().set_int(keys::kIntantPowerKill, 0);
    game::game_data::Instance(world()).level_no = 2;
    ASSERT_TRUE(world().load_scene("1"));
    step();
    // The level waits for a touch on its start panel. The time scale is checked right after, so
    // that a 0 seen later can be put down to the store.
    Touch("HUD/StartPanel");
    ASSERT_EQ(world().time().time_scale(), 1.0) << "the fight started";
  }
  // Opens the main menu with the given coins. The kit count is left unset, since one test checks
  // the menu's own default for it.
  void OpenMenu(int coins) {
    make_engine(game_assets(), 1.0 / 60.0, 11);
    install_game_systems();
    prefs().set_int(keys::kTotalCoins, coins);
    prefs().set_int(keys::kLanguageSelected, 1);  // not a first start: the main panel shows
    ASSERT_TRUE(world().load_scene("main_menu"));
    step();
  }
  engine::Preferences& prefs() { return engine::preferences(world()); }

  // Splits the path at its first slash: "HUD/StorePanel/Card" looks for a root object "HUD" and,
  // below it, for "StorePanel/Card". If several roots share the name, the search goes on to the
  // next when the rest is not found. Prototypes are skipped.
  engine::SceneObject& Find(const std::string& path) {
    const size_t slash = path.find('/');
    for (engine::SceneObject* o : world().root_objects()) {
      if (o->is_prototype() || o->name() != path.substr(0, slash)) continue;
      if (slash == std::string::npos) return *o;
      if (engine::SceneObject* found = o->find_child(path.substr(slash + 1))) return *found;
    }
    ADD_FAILURE() << "no object " << path;
    // A reference has to be returned even on failure. The new object lets the test run on with the
    // failure already recorded.
    return world().create_object("missing " + path);
  }
  // Also false when a parent is hidden, so it answers whether the player could see the object,
  // unlike OffersShown() above.
  bool Shown(const std::string& path) { return Find(path).active_in_hierarchy(); }
  // The object must carry a UiText: the result of get_component() is used without a check.
  std::string TextAt(const std::string& path) {
    return Find(path).get_component<engine::UiText>()->get_text();
  }
  // A finger on the middle of the widget at `path`, lifted two frames later.
  void Touch(const std::string& path) {
    const engine::Rect2D r = Find(path).get_component<engine::UiRect>()->screen_rect();
    const std::string x = std::to_string((r.min.x + r.max.x) / 2);
    const std::string y = std::to_string((r.min.y + r.max.y) / 2);
    // The script names frames by number. With 40 frames done, the finger goes down in frame 41 and
    // up in frame 43, and the four steps at the end carry the world past both. Frames are counted
    // while game time stands still too, so the buttons of a pausing store can be touched.
    const long long at = static_cast<long long>(world().time().frame_count()) + 1;
    auto event = [&](long long frame, const char* type) {
      return R"({"frame": )" + std::to_string(frame) + R"(, "type": ")" + type +
             R"(", "finger": 1, "x": )" + x + R"(, "y": )" + y + "}";
    };
    // Both events go in as one JSON text, so the input system has the whole tap before its first
    // frame runs.
    ASSERT_TRUE(world().system<engine::InputSystem>()->add_script_text(
        R"({"events": [)" + event(at, "touch_down") + ", " + event(at + 2, "touch_up") + "]}"));
    step(4);
  }

  static constexpr const char* kStore = "HUD/StorePanel";
  // Ends in a slash because the tests append the rest of a path to it.
  static constexpr const char* kOffers = "HUD/StorePanel/Card/Inside/";
  static constexpr const char* kKitsBadge = "HUD/IngamePanel/MedicButton/Badge/Count";
};

// Plays one visit to the store by touch alone: out of kits, buy a pack, be refused the second, go
// back and use a kit. The order matters, as each step starts from the coins and kits the one
// before left.
TEST_F(StoreSceneTest, TheMedicButtonWithoutKitsOpensTheStoreWhereAPackIsBoughtAndUsed) {
  Load(/*coins=*/300, /*kits=*/0);
  EXPECT_EQ(TextAt(kKitsBadge), "0");
  Touch("HUD/IngamePanel/MedicButton");
  ASSERT_TRUE(Shown(kStore));
  EXPECT_EQ(world().time().time_scale(), 0.0) << "the fight stands still behind the store";
  EXPECT_EQ(TextAt(std::string(kOffers) + "Balance/Coins"), "300");
  EXPECT_EQ(TextAt(std::string(kOffers) + "MedicOffers/Offer2/Price/Value"), "250");
  // Compared for exact equality after two seconds of frames: with the time scale at 0 the level
  // clock may not lose even a fraction.
  const float clock = game::IngameGui::Find(world())->time_remain;
  step_seconds(2);
  EXPECT_EQ(game::IngameGui::Find(world())->time_remain, clock) << "the level clock too";

  // 300 - 250 leaves 50 coins, which is what makes the second touch on this button fail.
  Touch(std::string(kOffers) + "MedicOffers/Offer2/BuyButton");  // 3 kits for 250
  EXPECT_EQ(prefs().get_int(keys::kTotalCoins), 50);
  EXPECT_EQ(prefs().get_int(keys::kPlayerMedic), 3);
  EXPECT_EQ(TextAt(kKitsBadge), "3") << "the HUD counter follows at once";
  EXPECT_EQ(TextAt(std::string(kOffers) + "Balance/Coins"), "50");
  EXPECT_EQ(TextAt(std::string(kOffers) + "Balance/MedicOwned/Value"), "3");

  Touch(std::string(kOffers) + "MedicOffers/Offer2/BuyButton");
  EXPECT_TRUE(Shown("HUD/NecPanel")) << "50 coins do not buy another pack";
  EXPECT_EQ(prefs().get_int(keys::kTotalCoins), 50);
  EXPECT_EQ(prefs().get_int(keys::kPlayerMedic), 3);
  // OK closes just the not-enough-coins panel. The store behind it must still be open for the back
  // button below.
  Touch("HUD/NecPanel/Card/Inside/OkButton");
  EXPECT_FALSE(Shown("HUD/NecPanel"));
  EXPECT_TRUE(Shown(kStore));

  Touch(std::string(kOffers) + "BackButton");
  EXPECT_FALSE(Shown(kStore));
  EXPECT_EQ(world().time().time_scale(), 1.0) << "the fight goes on";
  EXPECT_TRUE(Shown("LevelMusic"));
  // The same button as at the start, but now there are kits: it uses one, 3 - 1 = 2, and leaves
  // the store closed.
  Touch("HUD/IngamePanel/MedicButton");
  EXPECT_FALSE(Shown(kStore));
  EXPECT_EQ(prefs().get_int(keys::kPlayerMedic), 2) << "a bought kit was used";
  EXPECT_EQ(TextAt(kKitsBadge), "2");
}

TEST_F(StoreSceneTest, TheTabsOfTheLevelStoreSwitchBetweenTheThreeCategories) {
  Load(/*coins=*/400, /*kits=*/0);
  Touch("HUD/IngamePanel/MedicButton");
  ASSERT_TRUE(Shown(kStore));
  const std::string inside = kOffers;
  EXPECT_TRUE(Shown(inside + "MedicOffers"));
  Touch(inside + "Tabs/ButtKickTab");
  EXPECT_FALSE(Shown(inside + "MedicOffers"));
  EXPECT_TRUE(Shown(inside + "ButtKickOffers"));
  Touch(inside + "ButtKickOffers/Offer3/BuyButton");  // 5 for 400
  // Load() does not set the butt kicks, so the level starts with its default of 2, and the pack of
  // 5 makes 7.
  EXPECT_EQ(prefs().get_int(keys::kButtKicks), 2 + 5);
  EXPECT_EQ(prefs().get_int(keys::kTotalCoins), 0);
  EXPECT_EQ(TextAt(inside + "Balance/ButtKickOwned/Value"), "7");
  Touch(inside + "Tabs/PowerTab");
  EXPECT_TRUE(Shown(inside + "PowerOffers"));
  EXPECT_FALSE(Shown(inside + "ButtKickOffers"));
  // Goes over the whole log of the test, so a warning from loading the scene fails it as well.
  for (const auto& line : log().lines())
    EXPECT_LT(line.level, engine::LogLevel::kWarning) << line.text;
}

TEST_F(StoreSceneTest, TheMainMenuStoreSellsWithoutStoppingTimeAndItsOkReturnsToTheMenu) {
  // Enough for one strike at 100 but not for two: 120 - 100 = 20, so the second touch must open
  // the not-enough-coins panel.
  OpenMenu(/*coins=*/120);
  EXPECT_EQ(prefs().get_int(keys::kPlayerMedic), 0) << "the menu's own defaults";
  Touch("Menu/MainPanel/StoreButton");
  ASSERT_TRUE(Shown("Menu/StorePanel"));
  EXPECT_EQ(world().time().time_scale(), 1.0);
  const std::string inside = "Menu/StorePanel/Card/Inside/";
  Touch(inside + "Tabs/PowerTab");
  Touch(inside + "PowerOffers/Offer1/BuyButton");  // 1 for 100
  EXPECT_EQ(prefs().get_int(keys::kIntantPowerKill), 1);
  EXPECT_EQ(prefs().get_int(keys::kTotalCoins), 20);
  EXPECT_EQ(TextAt("Menu/TopBar/Coins/Count"), "20") << "the menu's coin display too";
  Touch(inside + "PowerOffers/Offer1/BuyButton");
  ASSERT_TRUE(Shown("Menu/NecPanel"));
  EXPECT_EQ(prefs().get_int(keys::kIntantPowerKill), 1);
  // After OK the store is still open, as the touch on its back button next needs it. That button
  // then leads to the main panel.
  Touch("Menu/NecPanel/Card/Inside/OkButton");
  EXPECT_FALSE(Shown("Menu/NecPanel"));
  Touch(inside + "BackButton");
  EXPECT_FALSE(Shown("Menu/StorePanel"));
  EXPECT_TRUE(Shown("Menu/MainPanel"));
  EXPECT_EQ(world().time().time_scale(), 1.0);
  for (const auto& line : log().lines())
    EXPECT_LT(line.level, engine::LogLevel::kWarning) << line.text;
}

TEST_F(StoreSceneTest, AFreshInstallEntersItsFirstLevelWithTwoButtKicksAndNoOtherItems) {
  // Does the loading itself instead of calling Load(), because it wants level number 1 and looks
  // at the scene before the fight is started.
  make_engine(game_assets(), 1.0 / 60.0, 11);
  install_game_systems();
  // What the main menu of a first start created.
  prefs().set_int(keys::kPlayerMedic, 0);
  prefs().set_int(keys::kIntantPowerKill, 0);
  // The key must be missing here. With a count already saved, the 2 found below would say nothing
  // about a default.
  ASSERT_FALSE(prefs().has_key(keys::kButtKicks));
  game::game_data::Instance(world()).level_no = 1;
  ASSERT_TRUE(world().load_scene("1"));
  step();
  EXPECT_EQ(prefs().get_int(keys::kButtKicks), 2);
  EXPECT_EQ(prefs().get_int(keys::kPlayerMedic), 0);
  EXPECT_EQ(prefs().get_int(keys::kIntantPowerKill), 0);
  EXPECT_EQ(TextAt(kKitsBadge), "0");
}

}  // namespace
