#pragma once
// A street for the wave tests: the ground, the HUD pieces a kill touches (stick, buttons,
// level bar), a camera rig carrying two spawn points, and helpers to count the enemies the
// waves created and to kill them the way the game does, through their hit points.

#include <vector>

#include "enemies/table_wave_controller.h"
#include "enemy_world.h"
#include "engine/ui/ui_image.h"
#include "level/game_manager.h"
#include "level/ingame_gui.h"
#include "player/ui_joystick.h"
#include "progress/game_data.h"
#include "world/camera_follow.h"

namespace enemies_test {

class WaveWorld : public EnemyWorld {
 protected:
  WaveWorld() {
    Ground(-40, 40);
    engine::SceneObject& rig = world().create_object("CameraRig");
    rig.set_position({0, 2, 8});
    auto& follow = rig.add_component<game::CameraFollow>();
    for (float x : {-6.0f, 6.0f}) {
      engine::SceneObject& point = world().create_object("Spawn", &rig);
      point.set_position({x, 0.05f, 0});
      follow.Position_For_Enemy.push_back(point);
    }
    rig_ = &rig;
    engine::SceneObject& hud = world().create_object("HUD");
    hud.set_tag("ingamegui");
    gui_ = &hud.add_component<game::IngameGui>();
    engine::SceneObject& button = world().create_object("Punch", &hud);
    gui_->UI_Buttons_Game.push_back(button);
    engine::SceneObject& stick = world().create_object("JoyStick", &hud);
    stick.set_tag("JoyStick");
    stick_ = &stick.add_component<game::UIJoystick>();
    engine::SceneObject& bar = world().create_object("LevelBar", &hud);
    bar.set_tag("level_bar");
    bar_ = &bar.add_component<engine::UiImage>();
    bar_->fill_amount = 0;
  }

  // A wave table entry: an opening group and the sizes of its waves.
  static game::Waves_Info Entry(int opening, std::vector<int> sizes) {
    game::Waves_Info info;
    info.NumOf_MaxAttackers = opening;
    for (int n : sizes) {
      game::EnemyWave wave;
      wave.NumOfEnemies_In_Wave = n;
      info.Waves.push_back(wave);
    }
    return info;
  }

  // A wave object, inactive until Activate, with `entries` at levels 1, 2, ...
  game::EnemyWave_System& Waves(std::vector<game::Waves_Info> entries, int level = 1) {
    engine::SceneObject& o = world().create_object("Waves");
    o.set_tag("wavesystem");
    o.set_active(false);
    auto& waves = o.add_component<game::EnemyWave_System>();
    waves.LEVELS.push_back(Entry(1, {}));  // entry 0 is not played
    for (game::Waves_Info& e : entries)
      waves.LEVELS.push_back(e);
    waves.Enemy_Prefabs = {world().template_prototype("enemy_brawler")};
    waves._Camera = *rig_;
    waves.Level_Complete_Bar = bar_->object();
    waves.Joystick = stick_->object();
    waves.ingameguiScript = gui_;
    game::game_data::Instance(world()).level_no = level;
    return waves;
  }
  void Activate(game::EnemyWave_System& waves) {
    waves.object().set_active(true);
    step();
  }

  // Every enemy the waves created, in creation order.
  std::vector<game::EnemyAI*> Created() {
    std::vector<game::EnemyAI*> out;
    for (game::EnemyAI* ai : world().find_objects_of_type<game::EnemyAI>(true))
      out.push_back(ai);
    return out;
  }
  std::vector<game::EnemyAI*> Alive() {
    std::vector<game::EnemyAI*> out;
    for (game::EnemyAI* ai : Created()) {
      if (!ai->isDead) out.push_back(ai);
    }
    return out;
  }
  // Kills the first living enemy through its hit points and lets the frame run.
  void KillOne() {
    const std::vector<game::EnemyAI*> alive = Alive();
    ASSERT_FALSE(alive.empty()) << "no enemy left to kill";
    Kill(*alive.front());
  }
  void Kill(game::EnemyAI& enemy) {
    game::HealthSystem* health = enemy.get_component<game::HealthSystem>();
    ASSERT_NE(health, nullptr);
    health->SubstractHealth(health->CurrentHp);
    ASSERT_TRUE(enemy.isDead);
    step();
  }

  game::GameManagerStatics& manager_statics() { return game::GameManager::Statics(world()); }

  engine::SceneObject* rig_ = nullptr;
  game::IngameGui* gui_ = nullptr;
  game::UIJoystick* stick_ = nullptr;
  engine::UiImage* bar_ = nullptr;
};

}  // namespace enemies_test
