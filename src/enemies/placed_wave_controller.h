#pragma once
// EnemyWaveSystem, the scene-placed wave controller on a level's wave object (apart from the
// table-driven EnemyWave_System in table_wave_controller.*).
//
// Each wave lists enemies placed in the scene and a box area. On waking every listed enemy is
// hidden; on the first frame the first wave's area closes the way, its enemies appear and one
// extra enemy may come from the player's spawn points. Kills count down the first wave and the
// level total: when the wave's count reaches 0 the camera turns to the next area, the hand
// invites the player on and the cleared area opens; when the level total reaches 0 the level
// is won on the next frame. It also sets the level's limit on enemies attacking at once.
//
// In a street that also plays a wave table, the first wave guards the way on: the table waits
// behind the area until the fighter walks through it (see EnemyWave_System).

#include <string_view>
#include <vector>

#include "enemies/enemy_types.h"
#include "enemies/enemy_wave.h"
#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/routine.h"
#include "engine/core/type_registry.h"
#include "level/ingame_gui.h"

namespace game {

class EnemyWaveSystem : public engine::Component, public IAttackerLimit {
 public:
  static constexpr std::string_view kTypeName = "EnemyWaveSystem";
  static void bind(engine::TypeBuilder<EnemyWaveSystem>& type);

  static constexpr double kTacticsDelaySeconds = 0.1;

  int MaxAttackers = 3;
  std::vector<EnemyWave> EnemyWaves;
  int currentWave = 0;  // never advanced: later kills keep counting down the first wave
  std::vector<engine::ObjectRef> Enemy_Spawn_Points;
  std::vector<engine::ObjectRef> Enemy_Prefabs;
  int total_Enemies_To_Be_Spawned_In_This_Level = 0;  // enemies of the level not yet killed
  int total_Enemies_in_this_level = 0;
  engine::ObjectRef Level_Complete_Bar;
  engine::ObjectRef Joystick;
  engine::Ref<IngameGui> ingameguiScript;
  int Waves_Spawned = 1;  // the extra spawn happens while it is below the number of waves

  void awake() override;
  void on_enable() override;
  void on_disable() override;
  void start() override;

  void DisableAllEnemies();
  void UpdateAreaColliders();
  void StartNewWave();
  void Spawn_Enemy();
  void onUnitDestroy(engine::SceneObject* g);
  void make_game_win();
  void SetEnemyTactics();

  // True when the first wave holds the way on: enemies to beat, an area that opens once they
  // are beaten and a later area it leads to.
  bool GuardsTheWayOn() const;

  // IAttackerLimit
  int MaxAttackersAllowed() const override { return MaxAttackers; }

 private:
  EnemyWave* CurrentWave();
  engine::Routine WinOnNextFrame();

  engine::SubscriptionId subscription_ = 0;
  bool missingSpawnLogged_ = false;
};

}  // namespace game
