#pragma once
// The level scene "1" loaded headless as the level selection starts it, with the helpers a
// scenario needs: objects by path, touches on widgets, the tap to start, the living enemies.
// Level 1 opens with its intro: TapToStart plays it through to the fight, as the player's tap
// does.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "enemies/enemy_ai.h"
#include "enemies/table_wave_controller.h"
#include "engine/audio/audio_source.h"
#include "engine/data/content_loader.h"
#include "engine/input/input_system.h"
#include "engine/platform/preferences.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_text.h"
#include "level/game_manager.h"
#include "level/game_starter.h"
#include "level/ingame_gui.h"
#include "level/level_fade.h"
#include "menus/main_menu_controller.h"
#include "player/input_manager.h"
#include "player/player_combat.h"
#include "progress/game_data.h"
#include "support/scene_input.h"
#include "support/world_fixture.h"
#include "units/health_system.h"

namespace testing_support {

class LevelScene : public WorldTest {
 protected:
  void Load(int level, int coins_before = 0, uint64_t seed = 11) {
    Prepare(seed);
    engine::preferences(world()).set_int("total_coins", coins_before);
    game::game_data::Instance(world()).level_no = level;
    ASSERT_TRUE(world().load_scene("1"));
    step();
  }
  // A fresh engine with the game's services, before any scene; for runs that add their own
  // (a bot, a recorder) first.
  void Prepare(uint64_t seed) {
    make_engine(game_assets(), 1.0 / 60.0, seed);
    install_game_systems();
  }

  // The scene's object at `path` ("HUD/StartPanel"), shown or not.
  engine::SceneObject& Find(const std::string& path) {
    if (engine::SceneObject* found = testing_support::FindPath(world(), path)) return *found;
    ADD_FAILURE() << "no object " << path;
    return world().create_object("missing " + path);
  }
  bool Shown(const std::string& path) { return Find(path).active_in_hierarchy(); }
  std::string TextAt(const std::string& path) {
    return Find(path).get_component<engine::UiText>()->get_text();
  }
  game::IngameGui& Gui() { return *game::IngameGui::Find(world()); }
  engine::SceneObject& Fighter() { return *world().find_with_tag("Player"); }

  // A finger pressed on the middle of the widget at `path` and lifted two frames later.
  void Touch(const std::string& path) {
    testing_support::QueueTouch(world(), testing_support::WidgetCentre(Find(path)));
    step(4);
  }

  // Closes the level-1 information panel and taps the start panel, through their buttons.
  void TapToStart() {
    if (Shown("HUD/InfoPanel")) Touch("HUD/InfoPanel/Card/Inside/CloseButton");
    Touch("HUD/StartPanel");
    WatchTheIntro();
  }

  // Steps while the level-1 intro plays, until the fight is handed over (or a long while).
  void WatchTheIntro(double at_most_seconds = 30) {
    for (int frame = 0; frame < at_most_seconds * 60 && IntroPlays(); ++frame)
      step();
  }
  bool IntroPlays() {
    engine::SceneObject* intro = world().find("IntroCutScene");
    return (intro && intro->active_in_hierarchy()) || Find("HUD/IntroFader").active_self();
  }

  // Plays an input script of assets/input/ from the next frame on.
  void PlayScript(const std::string& name) {
    std::ifstream in(game_assets() / "input" / name);
    std::stringstream text;
    text << in.rdbuf();
    ASSERT_TRUE(world().system<engine::InputSystem>()->add_script_text(text.str(), name));
  }

  // In a gated street the level's waves wait behind the gate: beats the gang and puts the
  // fighter into the unlocked gate, as a player walking on does.
  void OpenTheGate() {
    auto* waves = world().find_object_of_type<game::EnemyWave_System>();
    const game::EnemyWaveSystem* gate = waves ? waves->Gate() : nullptr;
    if (!gate) return;
    for (game::EnemyAI* ai : Alive())
      Kill(ai->object());
    step();
    const engine::Vec3 at = gate->EnemyWaves.front().AreaCollider->object().position();
    Fighter().set_position({at.x, Fighter().position().y, 0});
    step(3);
    EXPECT_EQ(waves->Gate(), nullptr) << "the gate let the fighter through";
  }

  std::vector<game::EnemyAI*> Alive() {
    std::vector<game::EnemyAI*> out;
    for (game::EnemyAI* ai : world().find_objects_of_type<game::EnemyAI>())
      if (!ai->isDead) out.push_back(ai);
    return out;
  }
  void Kill(engine::SceneObject& unit) {
    auto* health = unit.get_component<game::HealthSystem>();
    health->SubstractHealth(health->CurrentHp);
  }
  void ExpectNoWarnings() {
    for (const auto& line : log().lines())
      EXPECT_LT(line.level, engine::LogLevel::kWarning) << line.text;
  }
};

}  // namespace testing_support
