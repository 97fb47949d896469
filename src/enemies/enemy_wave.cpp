/*
 * Holds what the placed and the table-driven wave controllers share: the bindings of their
 * authored records and the helpers for kills, spawns and the progress bar. For an ordinary kill a
 * controller calls CountKill, lowers its own counts and passes them through LevelProgress to
 * ShowLevelProgress. The helpers keep no state; the kill count lives in GameManager's statics.
 */
#include "enemies/enemy_wave.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/ui/ui_image.h"
#include "level/game_manager.h"
#include "level/ingame_gui.h"
#include "player/ui_joystick.h"

namespace game {

void EnemyWave::bind(engine::TypeBuilder<EnemyWave>& type) {
  type.field("WaveName", &EnemyWave::WaveName, "label for authoring")
      .field("AreaCollider", &EnemyWave::AreaCollider,
             "box that blocks the way while the wave is fought and frames the camera")
      .field("EnemyList", &EnemyWave::EnemyList, "enemies placed in the scene for this wave")
      .field("NumOfEnemies_In_Wave", &EnemyWave::NumOfEnemies_In_Wave, "enemies in the wave")
      .field("Boss", &EnemyWave::Boss, "template of the wave's last enemy (table waves); none");
}

// Compares the objects the references resolve to and erases the first match; an enemy that is not
// listed changes nothing.
void EnemyWave::RemoveEnemyFromWave(const engine::SceneObject* enemy) {
  const auto it = std::find_if(EnemyList.begin(), EnemyList.end(),
                               [&](const engine::ObjectRef& e) { return e.get() == enemy; });
  if (it != EnemyList.end()) EnemyList.erase(it);
}

void Waves_Info::bind(engine::TypeBuilder<Waves_Info>& type) {
  type.field("Waves", &Waves_Info::Waves, "the level's waves in play order")
      .field("NumOf_MaxAttackers", &Waves_Info::NumOf_MaxAttackers,
             "enemies created at the start of each wave; 1: one at a time")
      .field("levelType", &Waves_Info::levelType, "the level's type as authored")
      .field("Enemy_Prefabs", &Waves_Info::Enemy_Prefabs,
             "this level's enemy templates; empty: the controller's list");
}

// A wave's boss is part of the wave's size, so it is not added on top.
int Waves_Info::TotalEnemies() const {
  int total = 0;
  for (const EnemyWave& wave : Waves)
    total += wave.NumOfEnemies_In_Wave;
  return total;
}

// The casts come before the division, so 10 enemies with 7 left give 3 / 10 = 0.3 and not an
// integer 0.
float LevelProgress(int total, int left) {
  if (total == 0) return 1.0f;
  return static_cast<float>(total - left) / static_cast<float>(total);
}

// A missing stick or HUD skips its own step; the kill is counted either way.
void CountKill(engine::Engine& engine, engine::SceneObject* joystick, IngameGui* gui) {
  if (UIJoystick* stick = joystick ? joystick->get_component<UIJoystick>() : nullptr) {
    stick->Release();
  }
  if (gui) gui->Make_Ui_Buttons_True();
  GameManager::Statics(engine).total_enemies_killed += 1;
}

SpawnChoice DrawSpawn(engine::Engine& engine, const std::vector<engine::ObjectRef>& points,
                      const std::vector<engine::ObjectRef>& prefabs) {
  if (points.empty() || prefabs.empty()) return {};
  // range_exclusive leaves out its upper bound, so a list of 4 gives an index from 0 to 3.
  const auto draw = [&engine](const std::vector<engine::ObjectRef>& list) {
    const int index = engine.random().range_exclusive(0, static_cast<int>(list.size()));
    return list[static_cast<size_t>(index)].get();
  };
  SpawnChoice choice;
  choice.point = draw(points);
  choice.prefab = draw(prefabs);
  // One entry whose object is gone voids the whole choice, so a caller does not get a point
  // without a template.
  if (!choice) return {};
  return choice;
}

void ShowLevelProgress(engine::SceneObject* bar, float fill) {
  engine::UiImage* image = bar ? bar->get_component<engine::UiImage>() : nullptr;
  if (image) image->set_fill_amount(fill);
}

}  // namespace game
