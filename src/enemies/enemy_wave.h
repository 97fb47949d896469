#pragma once
// The authored records of the wave controllers: one wave (its area, its placed enemies, its
// size) and one level's wave table (its waves in play order and the size of the group that
// opens each wave).

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/type_registry.h"
#include "engine/physics/box_collider.h"
#include "units/level_type.h"

namespace game {

class IngameGui;

struct EnemyWave {
  static constexpr std::string_view kTypeName = "EnemyWave";
  static void bind(engine::TypeBuilder<EnemyWave>& type);

  std::string WaveName = "Wave";
  // Solid while the wave is fought (it blocks the way on), a trigger once it is cleared.
  engine::Ref<engine::BoxCollider> AreaCollider;
  std::vector<engine::ObjectRef> EnemyList;
  int NumOfEnemies_In_Wave = 0;
  // A boss template: the last enemy the table-driven spawner creates for this wave is the
  // boss instead of a drawn template. None for an ordinary wave.
  engine::ObjectRef Boss;

  // True when no placed enemy is listed any more.
  bool waveComplete() const { return EnemyList.empty(); }
  void RemoveEnemyFromWave(const engine::SceneObject* enemy);
};

struct Waves_Info {
  static constexpr std::string_view kTypeName = "Waves_Info";
  static void bind(engine::TypeBuilder<Waves_Info>& type);

  std::vector<EnemyWave> Waves;
  // Enemies created at the start of each wave; 1 means one enemy at a time. Keep it between 1
  // and the size of the smallest wave of the table, or surplus enemies outlive their wave.
  int NumOf_MaxAttackers = 1;
  Level_Type levelType = Level_Type::Fighting;  // as authored; no wave logic reads it
  // The enemy templates of this level; empty: the controller's own list.
  std::vector<engine::ObjectRef> Enemy_Prefabs;

  // The sum of the waves' sizes.
  int TotalEnemies() const;
};

// The filled share of a level's progress bar: killed of total, in single precision. A level
// without enemies reads as done rather than as 0 / 0.
float LevelProgress(int total, int left);

// What every kill does under either wave controller, before the waves are counted: frees the
// stick a grab may have locked, gives the HUD its action buttons back and counts the kill for
// the level's score.
void CountKill(engine::Engine& engine, engine::SceneObject* joystick, IngameGui* gui);
// Where the next wave enemy comes from: a spawn point, then a template, each drawn uniformly
// in that order. Both are null when a list is empty or the drawn entry is gone.
struct SpawnChoice {
  engine::SceneObject* point = nullptr;
  const engine::SceneObject* prefab = nullptr;
  explicit operator bool() const { return point && prefab; }
};
SpawnChoice DrawSpawn(engine::Engine& engine, const std::vector<engine::ObjectRef>& points,
                      const std::vector<engine::ObjectRef>& prefabs);

// Shows `fill` on the image of the level progress bar, if there is one.
void ShowLevelProgress(engine::SceneObject* bar, float fill);

}  // namespace game
