// A player's round through the fighter and weapon screens, by touches on the real scenes: from
// the main menu buy fighter 2, buy the revolver and upgrade its damage, equip it, play level 1
// and meet fighter 2 in the street with the revolver on the back; walking onto the gun lying
// there draws it into the hand and swaps the fighting buttons for the shooting ones, FIRE
// shoots with the upgraded damage, and the spent gun goes back on the back. The preferences live in
// a file, and a second start of the game reads back the coins, the fighter, the weapon and the
// upgrade.

#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <string>

#include "engine/input/input_system.h"
#include "engine/platform/preferences.h"
#include "engine/render/mannequin_builder.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_text.h"
#include "game_types.h"
#include "player/player_combat.h"
#include "progress/character_selection.h"
#include "progress/weapon_selection.h"
#include "support/scene_input.h"
#include "support/world_fixture.h"
#include "world/projectile.h"

namespace {

class FighterChoice : public testing_support::WorldTest {
 protected:
  FighterChoice() {
    std::random_device rd;
    dir_ = std::filesystem::temp_directory_path() / ("sb_fighter_choice_" + std::to_string(rd()));
    std::filesystem::create_directories(dir_);
  }
  ~FighterChoice() override {
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }

  // A start of the game on the preferences file of this test.
  void StartGame() {
    make_engine(game_assets(), 1.0 / 60.0, 11);
    game::install_game_systems(world());
    world().add_system(engine::Preferences::open(dir_ / "preferences.db", world().log()));
    ASSERT_TRUE(engine::preferences(world()).persistent());
  }
  engine::Preferences& prefs() { return engine::preferences(world()); }

  void OpenMenu() {
    ASSERT_TRUE(world().load_scene("main_menu"));
    step(3);
  }

  engine::SceneObject& Find(const std::string& path) {
    if (engine::SceneObject* found = testing_support::FindPath(world(), path)) return *found;
    ADD_FAILURE() << "no object " << path;
    return world().create_object("missing " + path);
  }
  bool Shown(const std::string& path) { return Find(path).active_in_hierarchy(); }
  std::string TextAt(const std::string& path) {
    return Find(path).get_component<engine::UiText>()->get_text();
  }

  // A finger on the middle of the widget at `path`, lifted two frames later.
  void Touch(const std::string& path) {
    ASSERT_TRUE(Shown(path)) << path << " is not on screen";
    testing_support::QueueTouch(world(), testing_support::WidgetCentre(Find(path)));
    step(4);
  }
  // One finger event at `at` on the next frame.
  void Finger(const char* type, engine::Vec2 at) {
    const long long frame = static_cast<long long>(world().time().frame_count()) + 1;
    ASSERT_TRUE(world().system<engine::InputSystem>()->add_script_text(
        R"({"events": [{"frame": )" + std::to_string(frame) + R"(, "type": ")" + type +
        R"(", "finger": 1, "x": )" + std::to_string(at.x) + R"(, "y": )" + std::to_string(at.y) +
        "}]}"));
    step();
  }
  void StepUntilScene(const std::string& name) {
    for (int frame = 0; frame < 600 && world().active_scene_name() != name; ++frame)
      step();
    ASSERT_EQ(world().active_scene_name(), name);
    step();
  }

  static constexpr const char* kFighter2 = "Menu/FighterPanel/Fighter2";
  static constexpr const char* kInside = "Menu/Weapon_Selection/Card/Inside";

  std::filesystem::path dir_;
};

TEST_F(FighterChoice, BoughtFighterAndUpgradedWeaponGoIntoTheStreetAndStayBought) {
  StartGame();
  prefs().set_int("language_selected", 1);
  prefs().set_int("total_coins", 1500);
  OpenMenu();

  // PLAY, the next fighter, and buy her.
  Touch("Menu/MainPanel/PlayButton");
  Touch("Menu/FighterPanel/NextButton");
  Touch(std::string(kFighter2) + "/Locked/BuyButton");
  EXPECT_TRUE(Shown(std::string(kFighter2) + "/Owned"));
  EXPECT_EQ(prefs().get_int("total_coins"), 1000);

  // The revolver: bought, its damage upgraded once, equipped.
  Touch("Menu/FighterPanel/WeaponsButton");
  Touch(std::string(kInside) + "/Name2");
  Touch(std::string(kInside) + "/Weapon2/Details/Locked/BuyButton");
  Touch(std::string(kInside) + "/Weapon2/Details/Owned/Damage/Upgrade");
  // Bought is chosen: EQUIP is already "EQUIPPED". Equip the pistol and the revolver again.
  EXPECT_TRUE(Shown(std::string(kInside) + "/Weapon2/Details/Owned/Equipped"));
  Touch(std::string(kInside) + "/Name1");
  Touch(std::string(kInside) + "/Weapon1/Details/Owned/EquipButton");
  EXPECT_EQ(prefs().get_int("weapon_sel_1"), 1);
  Touch(std::string(kInside) + "/Name2");
  Touch(std::string(kInside) + "/Weapon2/Details/Owned/EquipButton");
  EXPECT_EQ(prefs().get_int("total_coins"), 450);
  Touch(std::string(kInside) + "/BackButton");

  // Play level 1 with her.
  Touch(std::string(kFighter2) + "/Owned/PlayButton");
  ASSERT_TRUE(Shown("Menu/LevelSelectionPanel"));
  Touch("Menu/LevelSelectionPanel/Grid/Level1");
  StepUntilScene("1");
  if (Shown("HUD/InfoPanel")) Touch("HUD/InfoPanel/Card/Inside/CloseButton");
  Touch("HUD/StartPanel");
  // Level 1's intro brings the fighter when it ends, behind its fader.
  for (int frame = 0; frame < 60 * 30 &&
                      (!world().find_with_tag("Player") || Find("HUD/IntroFader").active_self());
       ++frame)
    step();

  engine::SceneObject* fighter = world().find_with_tag("Player");
  ASSERT_NE(fighter, nullptr);
  EXPECT_EQ(fighter->name(), "Fighter2");
  const auto* look = fighter->get_component_in_children<engine::MannequinBuilder>();
  ASSERT_NE(look, nullptr);
  EXPECT_EQ(look->hair, engine::MannequinHair::kPonytail);
  engine::SceneObject* carried = fighter->find_child("Model/hips/spine/chest/CarriedRevolver");
  ASSERT_NE(carried, nullptr) << "the revolver rides on the back";
  EXPECT_TRUE(carried->active_in_hierarchy());
  EXPECT_EQ(fighter->find_child("Model/hips/spine/chest/CarriedPistol")->active_self(), false);
  auto* combat = fighter->get_component<game::PlayerCombat>();
  EXPECT_EQ(combat->Gun.timesToUse, 6);
  EXPECT_EQ(combat->Gun.damageObject.damage, 11) << "9, a quarter more for damage level 2";

  // Walk onto the gun lying ahead with the stick: the revolver goes from the back into the hand.
  EXPECT_TRUE(Shown("HUD/IngamePanel/Controls/FightingControls"));
  const engine::Vec2 stick = Find("HUD/IngamePanel/Controls/StickArea/JoyStick")
                                 .get_component<engine::UiRect>()
                                 ->screen_rect()
                                 .center();
  Finger("touch_down", stick);
  Finger("touch_move", stick + engine::Vec2{60, -35});  // right along the street, nearer
  for (int frame = 0; frame < 60 * 6 && !combat->currentWeapon; ++frame)
    step();
  Finger("touch_up", stick + engine::Vec2{60, -35});
  ASSERT_TRUE(combat->currentWeapon) << "the fighter reached the gun";
  step(30);
  EXPECT_FALSE(carried->active_self());
  engine::SceneObject* in_hand = combat->currentWeapon->HandCopy();
  ASSERT_NE(in_hand, nullptr);
  EXPECT_EQ(in_hand->name(), "HandRevolver");
  EXPECT_EQ(in_hand->parent()->name(), "hand_r");
  EXPECT_FALSE(Shown("HUD/IngamePanel/Controls/FightingControls"));
  ASSERT_TRUE(Shown("HUD/IngamePanel/Controls/ShootingControls/Fire"));

  // Holding FIRE shoots (whenever the enemies now on the street leave the fighter free to) with
  // bullets that carry the upgraded damage, until the six shots are spent; the revolver goes
  // back on the back and PUNCH is still there.
  const engine::Vec2 fire = Find("HUD/IngamePanel/Controls/ShootingControls/Fire")
                                .get_component<engine::UiRect>()
                                ->screen_rect()
                                .center();
  Finger("touch_down", fire);
  bool shot = false;
  for (int frame = 0; frame < 60 * 4 && !shot; ++frame) {
    step();
    for (game::Projectile* bullet : world().find_objects_of_type<game::Projectile>())
      shot = shot || bullet->damage.damage == 11;
  }
  EXPECT_TRUE(shot) << "a bullet with the revolver's upgraded damage is on its way";
  for (int frame = 0; frame < 60 * 10 && combat->currentWeapon; ++frame)
    step();
  Finger("touch_up", fire);
  EXPECT_FALSE(combat->currentWeapon) << "six shots and the clip is spent";
  step(60);
  EXPECT_TRUE(carried->active_self());
  EXPECT_TRUE(Shown("HUD/IngamePanel/Controls/ShootingControls/Punch"));

  // The next start of the game finds everything bought where it was left.
  StartGame();
  EXPECT_EQ(prefs().get_int("total_coins"), 450);
  OpenMenu();
  Touch("Menu/MainPanel/PlayButton");
  EXPECT_EQ(Find("Menu/FighterPanel").get_component<game::character_selection>()->current_character,
            2);
  EXPECT_TRUE(Shown(std::string(kFighter2) + "/Owned"));
  EXPECT_EQ(TextAt("Menu/TopBar/Coins/Count"), "450");
  Touch("Menu/FighterPanel/WeaponsButton");
  EXPECT_EQ(Find("Menu/Weapon_Selection").get_component<game::Weapon_selection>()->current_weapon,
            2);
  EXPECT_TRUE(Shown(std::string(kInside) + "/Weapon2/Details/Owned"));
  EXPECT_FLOAT_EQ(Find(std::string(kInside) + "/Weapon2/Details/Owned/Damage/Track/Fill")
                      .get_component<engine::UiImage>()
                      ->fill_amount,
                  0.4f);
  EXPECT_EQ(TextAt(std::string(kInside) + "/Weapon2/Details/Owned/Damage/Upgrade/Price"), "350");
  for (const auto& line : log().lines())
    EXPECT_LT(line.level, engine::LogLevel::kWarning) << line.text;
}

}  // namespace
