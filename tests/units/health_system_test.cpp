// Hit points of the fighting units: damage, healing, death, the class-wide health event, the
// player's HUD bar fill, the HUD health-bar widget and the coin icon placed over the street.

#include <gmock/gmock.h>

#include <climits>
#include <string>
#include <vector>

#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_slider.h"
#include "engine/ui/ui_text.h"
#include "support/world_fixture.h"
#include "units/health_system.h"
#include "units/ui_hud_health_bar.h"
#include "units/unit_animator.h"

namespace {

using game::HealthSystem;
using game::UIHUDHealthBar;
using testing_support::WorldTest;

// Writes the unit messages it receives into the journal as "label:Message".
class UnitMessageRecorder : public engine::Component {
 public:
  static constexpr std::string_view kTypeName = "UnitMessageRecorder";
  // Registers both methods under their names, because the units' messages are sent by name and
  // reach a component only through its registered operations.
  static void bind(engine::TypeBuilder<UnitMessageRecorder>& type) {
    type.operation("Death", &UnitMessageRecorder::Death)
        .operation("Offrigbody", &UnitMessageRecorder::Offrigbody);
  }
  explicit UnitMessageRecorder(std::string label_ = "unit") : label(std::move(label_)) {}
  std::string label;
  void Death() { note("Death"); }
  void Offrigbody() { note("Offrigbody"); }

 private:
  // The label goes in front so that one journal can tell which object heard a message: a death of
  // "Thug" is stored as "Thug:Death", the string deaths() counts.
  void note(const std::string& what) {
    engine().statics<testing_support::Journal>().add(label + ":" + what);
  }
};

// An enemy's name as its own component will provide it.
class NamedEnemy : public engine::Component, public game::INamedUnit {
 public:
  std::string UnitName() const override { return "Big Tony"; }
};

// The name and tag are copied while the event is being delivered. A unit may be retagged later, so
// a stored pointer would not show what the listener saw.
struct HealthEvent {
  float percentage;
  std::string unit;
  std::string tag;
};

// Base for the health tests: a listener on the world's health event plus helpers that build units
// and the HUD bar. The start of a unit raises an event too, but only once step() has run, so a
// test that never steps sees only the events of its own calls.
class HealthSystemTest : public WorldTest {
 protected:
  HealthSystemTest() {
    engine::TypeRegistry::global().add<UnitMessageRecorder>();
    listen();
  }

  // Every event, with the unit's tag as the listener sees it then.
  void listen() {
    // Starting over with an empty list and a single subscription lets a loop call this before each
    // case and expect exactly one event. Without the unsubscribe, a second call would record each
    // event twice.
    events.clear();
    game::OnHealthChange& event = HealthSystem::onHealthChange(world());
    event.unsubscribe(subscription_);
    subscription_ = event.subscribe([this](float p, engine::SceneObject* go) {
      events.push_back({p, go->name(), go->tag()});
    });
  }

  // The hit points are written before any step, so the start of the component already sees them.
  // The recorder is labelled with the object's name, which is what lets deaths(name) find its
  // entries.
  HealthSystem& unit(const std::string& name, const std::string& tag, int max_hp = 20,
                     int current_hp = 20) {
    engine::SceneObject& o = world().create_object(name);
    o.set_tag(tag);
    auto& health = o.add_component<HealthSystem>();
    health.MaxHp = max_hp;
    health.CurrentHp = current_hp;
    o.add_component<UnitMessageRecorder>(name);
    return health;
  }

  // The player looks this bar up by its tag on start, so a test that wants the link made for it
  // must create the bar before its first step().
  engine::UiImage& hud_bar() {
    engine::SceneObject& bar = world().create_object("PlayerBar");
    bar.set_tag("health_bar");
    auto& image = bar.add_component<engine::UiImage>();
    image.fill_method = engine::ImageFillMethod::kHorizontal;
    return image;
  }

  int deaths(const std::string& name) { return journal().count(name + ":Death"); }

  std::vector<HealthEvent> events;

 private:
  engine::SubscriptionId subscription_ = 0;
};

TEST_F(HealthSystemTest, DamageLowersHitPointsAndTheEventAndPlayerBarShowTheFraction) {
  engine::UiImage& bar = hud_bar();
  HealthSystem& player = unit("Fighter", "Player");
  step();
  ASSERT_EQ(player.Health_Bar.get(), &bar.object()) << "found by its tag on start";
  ASSERT_EQ(events.size(), 1u) << "start raises the event once";
  EXPECT_FLOAT_EQ(bar.fill_amount, 1);

  // 20 - 7 leaves 13 hit points, and 13 of 20 is the 0.65 expected from both the event and the
  // bar.
  player.SubstractHealth(7);
  EXPECT_EQ(player.CurrentHp, 13);
  ASSERT_EQ(events.size(), 2u);
  EXPECT_NEAR(events.back().percentage, 0.65f, 1e-6f);
  EXPECT_EQ(events.back().unit, "Fighter");
  EXPECT_FLOAT_EQ(bar.fill_amount, 0.65f);
  EXPECT_FLOAT_EQ(player.currentHp_Float, 13);
  EXPECT_FLOAT_EQ(player.maxHp_Float, 20);
}

TEST_F(HealthSystemTest, EventFractionIsTheReciprocalOfTheMaximumTimesTheHitPoints) {
  // Single precision, reciprocal first: these differ from a plain division in the last bit.
  struct Case {
    int max_hp, damage;
  };
  // With 41 hit points and no damage the unit is at full health, yet 1/41 rounded to a float and
  // multiplied by 41 does not come back to exactly 1. A plain division would give 1.
  for (const Case c : {Case{20, 7}, Case{6, 1}, Case{12, 5}, Case{41, 0}}) {
    SCOPED_TRACE(std::to_string(c.max_hp) + " hp, " + std::to_string(c.damage) + " damage");
    listen();
    HealthSystem& h = unit("Enemy " + std::to_string(c.max_hp), "Enemy", c.max_hp, c.max_hp);
    h.SubstractHealth(c.damage);
    const float hp = static_cast<float>(c.max_hp - c.damage);
    const float max = static_cast<float>(c.max_hp);
    ASSERT_EQ(events.size(), 1u);
    // The comparison has to be exact. EXPECT_FLOAT_EQ accepts a difference of a few last bits,
    // which is the very difference this test is about.
    EXPECT_EQ(events.back().percentage, (1.0f / max) * hp);
    EXPECT_NE(events.back().percentage, hp / max) << "the case must tell the two apart";
  }
}

TEST_F(HealthSystemTest, KillingBlowRetagsTheEnemyAndAnnouncesDeathOnceToTheRootOnly) {
  HealthSystem& enemy = unit("Thug", "Enemy");
  // The child carries a recorder of its own, so a death message that travelled down the hierarchy
  // would show up as "model:Death".
  engine::SceneObject& model = world().create_object("Model", &enemy.object());
  model.add_component<UnitMessageRecorder>("model");

  // Far more damage than the 20 hit points: the result has to stop at 0 instead of going negative.
  enemy.SubstractHealth(600000);
  EXPECT_EQ(enemy.CurrentHp, 0);
  EXPECT_TRUE(enemy.isDead());
  EXPECT_EQ(enemy.object().tag(), "dead");
  EXPECT_EQ(deaths("Thug"), 1);
  EXPECT_EQ(journal().count("model:Death"), 0) << "the unit's own components, not its children";
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events.back().percentage, 0);
  EXPECT_EQ(events.back().tag, "dead") << "retagged before the event goes out";

  enemy.SubstractHealth(3);
  EXPECT_EQ(enemy.CurrentHp, 0);
  EXPECT_EQ(deaths("Thug"), 1) << "blows on the body do not run the death again";
  EXPECT_EQ(events.size(), 2u) << "but the bars still hear of them";
}

TEST_F(HealthSystemTest, PlayerKeepsItsTagAndAHealedUnitDiesAgain) {
  HealthSystem& player = unit("Fighter", "Player", 20, 5);
  // The blow takes exactly the 5 points left, so reaching zero without going past it already
  // counts as a death.
  player.SubstractHealth(5);
  EXPECT_EQ(deaths("Fighter"), 1);
  EXPECT_EQ(player.object().tag(), "Player");
  // 0 + 30 is capped at 20. The unit is alive again, so the 25 damage that follows is a second
  // death and brings the count to 2.
  player.AddHealth(30);
  EXPECT_EQ(player.CurrentHp, 20);
  EXPECT_EQ(deaths("Fighter"), 1) << "healing announces nothing";
  player.SubstractHealth(25);
  EXPECT_EQ(deaths("Fighter"), 2);
}

TEST_F(HealthSystemTest, InvulnerableUnitKeepsItsHitPointsButStillRaisesTheEvent) {
  HealthSystem& h = unit("Fighter", "Player");
  h.invulnerable = true;
  h.SubstractHealth(5);
  // Even a blow that would kill is ignored, but each of the two calls still raises its event with
  // the unchanged full fraction.
  h.SubstractHealth(600000);
  EXPECT_EQ(h.CurrentHp, 20);
  EXPECT_EQ(deaths("Fighter"), 0);
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events.back().percentage, 1.0f);
}

TEST_F(HealthSystemTest, HealingIsCappedAndNeverWrapsAround) {
  struct Case {
    int current_hp, amount, expected;
  };
  // 10 + 30 is capped at 20 and 10 - 50 is held at 0. With INT_MAX the plain int sum 10 + INT_MAX
  // would overflow, so the limits must hold without forming that sum in an int.
  for (const Case c : {Case{10, 30, 20}, Case{10, 5, 15}, Case{10, INT_MAX, 20}, Case{10, -50, 0},
                       Case{10, INT_MIN, 0}}) {
    SCOPED_TRACE(std::to_string(c.current_hp) + " + " + std::to_string(c.amount));
    listen();
    // Each pass makes another unit under the same name, so the death count after the loop covers
    // all five cases together.
    HealthSystem& h = unit("Unit", "Enemy", 20, c.current_hp);
    h.AddHealth(c.amount);
    EXPECT_EQ(h.CurrentHp, c.expected);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events.back().percentage, (1.0f / 20) * static_cast<float>(c.expected));
  }
  EXPECT_EQ(journal().count("Unit:Death"), 0) << "healing below zero is not a death";
}

TEST_F(HealthSystemTest, HugeDamageAndNegativeDamageStayWithinTheRange) {
  HealthSystem& h = unit("Unit", "Enemy", 20, 10);
  // Negative damage heals, here from 10 up to the cap of 20. INT_MIN is the hard case because its
  // negation does not fit in an int.
  h.SubstractHealth(INT_MIN);
  EXPECT_EQ(h.CurrentHp, 20);
  h.SubstractHealth(INT_MAX);
  EXPECT_EQ(h.CurrentHp, 0);
}

TEST_F(HealthSystemTest, HealingToZeroIsSilentAndTheNextBlowAnnouncesTheDeath) {
  HealthSystem& h = unit("Unit", "Enemy");
  // 20 - 50 is held at 0, but healing neither announces a death nor changes the tag. Those belong
  // to SubstractHealth, which does both on the next blow although no hit points are left to take.
  h.AddHealth(-50);
  EXPECT_EQ(deaths("Unit"), 0);
  EXPECT_EQ(h.object().tag(), "Enemy");
  h.SubstractHealth(3);
  EXPECT_EQ(deaths("Unit"), 1);
  EXPECT_EQ(h.object().tag(), "dead");
}

TEST_F(HealthSystemTest, UnitWithoutAPositiveMaximumReportsZeroNotNaN) {
  // With a maximum of 0 the reciprocal would be infinite, and infinity times 0 hit points is NaN.
  // The event has to carry 0 instead, and the bar keeps the fill it had.
  HealthSystem& h = unit("Unit", "Player", 0, 0);
  engine::UiImage& bar = hud_bar();
  // Linked by hand, because this test never steps and so the lookup by tag on start does not run.
  h.Health_Bar = bar.object();
  h.SubstractHealth(1);
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events.back().percentage, 0);
  EXPECT_FLOAT_EQ(bar.fill_amount, 1) << "no fraction to show";
}

TEST_F(HealthSystemTest, PlayerWithoutAHudBarTakesDamageQuietly) {
  HealthSystem& player = unit("Fighter", "Player");
  // Start looks for a tagged bar and finds none. The handle stays empty, and the blow and the
  // healing must work without it: 20 - 4 + 2 = 18.
  step();
  EXPECT_FALSE(player.Health_Bar);
  player.SubstractHealth(4);
  player.AddHealth(2);
  EXPECT_EQ(player.CurrentHp, 18);
  EXPECT_FALSE(log().contains("health bar"));
}

TEST_F(HealthSystemTest, OnlyThePlayerMovesTheHudBarAndHealingFillsItByFraction) {
  engine::UiImage& bar = hud_bar();
  HealthSystem& player = unit("Fighter", "Player", 20, 10);
  HealthSystem& enemy = unit("Thug", "Enemy");
  step();
  bar.fill_amount = 0.5f;
  enemy.Health_Bar = bar.object();  // even pointed at it, an enemy leaves the bar alone
  enemy.SubstractHealth(10);
  EXPECT_FLOAT_EQ(bar.fill_amount, 0.5f);
  // 10 + 5 of 20 hit points fills the bar to 0.75.
  player.AddHealth(5);
  EXPECT_FLOAT_EQ(bar.fill_amount, 0.75f);
}

TEST_F(HealthSystemTest, RagdollSwitchReachesTheModelAfterATenthOfASecond) {
  HealthSystem& h = unit("Thug", "Enemy");
  engine::SceneObject& model = world().create_object("Model", &h.object());
  // The UnitAnimator is what marks the child as the model: the delayed message goes to the object
  // holding it and not to the unit's root.
  model.add_component<game::UnitAnimator>();
  model.add_component<UnitMessageRecorder>("model");
  EXPECT_EQ(h.object().send_message("onanimatior"), 1) << "animation events start it by name";
  step(5);  // 0.083 s
  EXPECT_EQ(journal().count("model:Offrigbody"), 0);
  // Seven frames in all make 0.117 s, just past the tenth of a second, while the first five
  // stopped short of it.
  step(2);
  EXPECT_EQ(journal().count("model:Offrigbody"), 1);
  EXPECT_EQ(journal().count("Thug:Offrigbody"), 0) << "only the model's object hears it";
}

TEST_F(HealthSystemTest, RagdollSwitchWithoutAModelIsLoggedOnce) {
  HealthSystem& h = unit("Thug", "Enemy");
  h.object().send_message("onanimatior");
  // Ten frames are 0.167 s, enough for the delay to run out and the search for the model to fail.
  step(10);
  EXPECT_TRUE(log().contains("No UnitAnimator found inside Thug"));
}

// The HUD widget, in both variants.
class HealthBarWidgetTest : public HealthSystemTest {
 protected:
  // Plain pointers to components owned by the world's objects, valid only as long as those objects
  // live.
  struct Widget {
    UIHUDHealthBar* bar;
    engine::UiSlider* slider;
    engine::UiText* name;
    engine::UiImage* portrait;
  };

  // Builds the root with its three child parts and hooks them up before any step, so the widget
  // finds its fields and its variant set when it starts.
  Widget widget(const std::string& label, bool is_player) {
    engine::SceneObject& root = world().create_object(label);
    engine::SceneObject& slider_object = world().create_object(label + " Slider", &root);
    engine::SceneObject& name_object = world().create_object(label + " Name", &root);
    engine::SceneObject& portrait_object = world().create_object(label + " Portrait", &root);
    Widget w{nullptr, &slider_object.add_component<engine::UiSlider>(),
             &name_object.add_component<engine::UiText>(),
             &portrait_object.add_component<engine::UiImage>()};
    // A placeholder that is not empty, so that a later "" proves the widget cleared the field.
    w.name->set_text("-");
    w.bar = &root.add_component<UIHUDHealthBar>();
    w.bar->HpSlider = w.slider;
    w.bar->nameField = w.name;
    w.bar->playerPortrait = w.portrait;
    w.bar->isPlayer = is_player;
    return w;
  }
  // Hiding is read from the slider's own object, the part of the widget that is switched off and
  // on.
  static bool shown(const Widget& w) { return w.slider->object().active_self(); }
};

TEST_F(HealthBarWidgetTest, EachVariantFollowsOnlyItsOwnKindOfUnit) {
  Widget player_bar = widget("PlayerHud", true);
  Widget enemy_bar = widget("EnemyHud", false);
  HealthSystem& player = unit("Fighter", "Player");
  HealthSystem& enemy = unit("Thug", "Enemy");
  HealthSystem& corpse = unit("Corpse", "dead", 20, 0);
  HealthSystem& crate = unit("Crate", "Untagged");
  // The starts run here, and each unit raises its first event. The enemy's leaves the enemy bar at
  // the full value of 1 without showing it.
  step(3);
  ASSERT_FALSE(shown(enemy_bar)) << "an enemy bar starts hidden";
  EXPECT_EQ(enemy_bar.name->get_text(), "");

  struct Case {
    HealthSystem* unit;
    float player_value, enemy_value;
    bool enemy_shown;
  };
  // Each blow takes 4 of 20; a bar that ignores it keeps its previous value (the enemy bar
  // holds the full health of the enemies' start, hidden).
  for (const Case& c : {Case{&player, 0.8f, 1.0f, false}, Case{&enemy, 0.8f, 0.8f, true},
                        Case{&corpse, 0.8f, 0.8f, true}, Case{&crate, 0.8f, 0.8f, true},
                        Case{&player, 0.6f, 0.8f, true}}) {
    SCOPED_TRACE(c.unit->object().name());
    c.unit->SubstractHealth(4);
    EXPECT_NEAR(player_bar.slider->value, c.player_value, 1e-6f);
    EXPECT_NEAR(enemy_bar.slider->value, c.enemy_value, 1e-6f);
    EXPECT_EQ(shown(enemy_bar), c.enemy_shown);
  }
}

TEST_F(HealthBarWidgetTest, EnemyBarNamesTheEnemyAndHidesTwoSecondsAfterItDies) {
  Widget enemy_bar = widget("EnemyHud", false);
  HealthSystem& thug = unit("Thug", "Enemy");
  // The name comes from the INamedUnit component on the unit's object. The other enemy has none,
  // so its blow leaves the name field empty.
  thug.object().add_component<NamedEnemy>();
  HealthSystem& nameless = unit("Nameless", "Enemy");
  step(3);

  nameless.SubstractHealth(2);
  EXPECT_EQ(enemy_bar.name->get_text(), "") << "no name to show";
  thug.SubstractHealth(10);
  EXPECT_TRUE(shown(enemy_bar));
  EXPECT_EQ(enemy_bar.name->get_text(), "Big Tony");
  // The unit is retagged before the event goes out, so the bar must accept a "dead" unit here, or
  // it would stay at half and never start its countdown.
  thug.SubstractHealth(10);  // the killing blow arrives tagged "dead"
  EXPECT_EQ(enemy_bar.slider->value, 0);
  // 1.9 s and then 2.1 s after the death lie on either side of the two seconds.
  step_seconds(1.9);
  EXPECT_TRUE(shown(enemy_bar));
  step_seconds(0.2);
  EXPECT_FALSE(shown(enemy_bar));
  EXPECT_EQ(enemy_bar.name->get_text(), "");
}

TEST_F(HealthBarWidgetTest, PlayerBarTakesPortraitAndNameFromThePlayer) {
  HealthSystem& player = unit("Fighter", "Player");
  // Set before the first step, because the bar is expected to show both after that one step,
  // without any blow.
  player.HUDPortrait = "ui/portrait_fighter.png";
  player.PlayerName = "Rex";
  Widget player_bar = widget("PlayerHud", true);
  step();
  EXPECT_EQ(player_bar.portrait->texture, "ui/portrait_fighter.png");
  EXPECT_EQ(player_bar.name->get_text(), "Rex");
  EXPECT_TRUE(shown(player_bar)) << "a player bar is never hidden at start";
}

TEST_F(HealthBarWidgetTest, DisabledBarStopsListening) {
  Widget player_bar = widget("PlayerHud", true);
  HealthSystem& player = unit("Fighter", "Player");
  step();
  player_bar.bar->set_enabled(false);
  // This event is missed and not made up for on enabling. The next blow brings the bar straight to
  // the current state: 20 - 10 - 5 = 5 of 20, or 0.25.
  player.SubstractHealth(10);
  EXPECT_EQ(player_bar.slider->value, 1) << "still the value of the start event";
  player_bar.bar->set_enabled(true);
  player.SubstractHealth(5);
  EXPECT_NEAR(player_bar.slider->value, 0.25f, 1e-6f);
}

// The real street and HUD.
class SandboxHealthTest : public WorldTest {
 protected:
  // Loads the game's own scene. The steps let its components start, which links the fighter to the
  // HUD bar before a test looks at either.
  SandboxHealthTest() {
    make_engine(game_assets());
    install_game_systems();
    EXPECT_TRUE(world().load_scene("sandbox"));
    step(3);
  }
  HealthSystem& fighter() {
    return *world().find_with_tag("Player")->get_component<HealthSystem>();
  }
  engine::UiImage& hud_fill() {
    return *world().find_with_tag("health_bar")->get_component<engine::UiImage>();
  }
};

TEST_F(SandboxHealthTest, TheFightersHudBarFollowsItsHitPoints) {
  HealthSystem& h = fighter();
  const int max = h.MaxHp;
  // The maximum comes from the scene and may be retuned. It only has to exceed 7, so that the
  // first blow does not kill the fighter.
  ASSERT_GT(max, 7);
  EXPECT_EQ(h.CurrentHp, max) << "a fighter starts at full health";
  ASSERT_EQ(h.Health_Bar.get(), &hud_fill().object());
  h.SubstractHealth(7);
  EXPECT_FLOAT_EQ(hud_fill().fill_amount, (1.0f / static_cast<float>(max)) * (max - 7));
  // Seven lost and three regained leave the fighter 4 short of its maximum.
  h.AddHealth(3);
  EXPECT_FLOAT_EQ(hud_fill().fill_amount, (1.0f / static_cast<float>(max)) * (max - 4));
  h.SubstractHealth(600000);
  EXPECT_EQ(hud_fill().fill_amount, 0);
}

// Builds only what PICKUP needs: a main camera, a canvas, the HUD parent, a coin to copy and a
// unit whose ingame points to that parent. No scene is loaded, so the positions are fully known.
class CoinIconTest : public WorldTest {
 protected:
  CoinIconTest() {
    make_engine(game_assets());
    install_game_systems();
    engine::SceneObject& camera = world().create_object("Main Camera");
    camera.set_tag("MainCamera");
    camera.set_position({0, 1, -10});  // looking along +z at the street
    camera.add_component<engine::Camera>();

    // A canvas drawn at twice its reference size, and a HUD parent whose pivot is not centred,
    // so that canvas units, pixels and pivots all have to be right.
    engine::SceneObject& canvas = world().create_object("HUD");
    auto& c = canvas.add_component<engine::Canvas>();
    c.reference_resolution = {640, 360};
    full_screen(canvas.add_component<engine::UiRect>());
    engine::SceneObject& ingame = world().create_object("ingame", &canvas);
    auto& ingame_rect = ingame.add_component<engine::UiRect>();
    // The parent spans 0.8 of the canvas each way, 512 x 288 of 640 x 360 units, and is off
    // centre. Mistaking it for the full screen would put the coin in the wrong place.
    ingame_rect.anchor_min = {0.1f, 0.2f};
    ingame_rect.anchor_max = {0.9f, 1.0f};
    ingame_rect.size_delta = {0, 0};
    ingame_rect.pivot = {0, 1};

    coin = &world().create_object("coin icon", &ingame);
    auto& coin_rect = coin->add_component<engine::UiRect>();
    // The original hangs on its parent's corner, so the copy ends up with centred anchors only if
    // PICKUP sets them itself.
    coin_rect.anchor_min = {1, 1};
    coin_rect.anchor_max = {1, 1};
    coin_rect.size_delta = {20, 20};
    coin->add_component<engine::UiImage>();

    unit = &world().create_object("Fighter").add_component<HealthSystem>();
    unit->ingame = ingame;
  }
  static void full_screen(engine::UiRect& r) {
    r.anchor_min = {0, 0};
    r.anchor_max = {1, 1};
    r.size_delta = {0, 0};
  }
  // The expected position comes from the camera's own projection, without any of the UI layout.
  // The depth in z is dropped.
  engine::Vec2 screen_point_of(engine::SceneObject& o) {
    const engine::Vec3 p = engine::Camera::main(world())->world_to_screen_point(o.position());
    return {p.x, p.y};
  }

  engine::SceneObject* coin = nullptr;
  HealthSystem* unit = nullptr;
};

TEST_F(CoinIconTest, CoinCopySitsOverTheScreenPositionOfTheObject) {
  // The first point lies on the camera's axis and projects to the middle of the screen. The second
  // is off the axis and deeper, so errors in offset or scale show up.
  for (const engine::Vec3 where : {engine::Vec3{0, 1, 0}, engine::Vec3{2.5f, 0.2f, 3}}) {
    engine::SceneObject& box = world().create_object("box");
    box.set_position(where);
    engine::SceneObject* copy = unit->PICKUP(&box, coin, nullptr);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->parent(), coin->parent());
    step();  // laid out and drawn
    auto* rect = copy->get_component<engine::UiRect>();
    EXPECT_EQ(rect->anchor_min, (engine::Vec2{0.5f, 0.5f}));
    EXPECT_EQ(rect->anchor_max, (engine::Vec2{0.5f, 0.5f}));
    const engine::Vec2 target = screen_point_of(box);
    const engine::Vec2 centre = rect->screen_rect().center();
    EXPECT_NEAR(centre.x, target.x, 0.01f);
    EXPECT_NEAR(centre.y, target.y, 0.01f);
    // 20 canvas units at a scale of 2 make 40 pixels.
    EXPECT_NEAR(rect->screen_rect().width(), 40, 0.01f) << "its own size, scaled with the canvas";
  }
}

TEST_F(CoinIconTest, MissingPiecesAreLoggedAndNothingIsPlaced) {
  engine::SceneObject& box = world().create_object("box");
  EXPECT_EQ(unit->PICKUP(nullptr, coin, nullptr), nullptr);
  EXPECT_EQ(unit->PICKUP(&box, nullptr, nullptr), nullptr);
  unit->ingame = nullptr;
  EXPECT_EQ(unit->PICKUP(&box, coin, nullptr), nullptr);
  EXPECT_TRUE(log().contains("needs a UI parent (ingame) and a main camera"));
  // Only the original coin is left under the parent, so none of the three failed calls left a copy
  // behind.
  EXPECT_EQ(coin->parent()->child_count(), 1);
}

}  // namespace
