#pragma once
// EnemyWave_System, the table-driven wave controller on a level's wave object (apart from the
// scene-placed EnemyWaveSystem in placed_wave_controller.*).
//
// When the object becomes active it picks the wave table of the chosen level (a level past the
// last table replays one of levels 5..11), creates the opening group of the first wave at
// random spawn points that travel with the camera rig, and then on every enemy death creates a
// replacement until the wave's count has been created, starts the next wave once a wave is
// cleared, and 3 s after the last wave's last kill raises GameManager's waves_completed.
//
// A street whose placed waves guard the way on (an EnemyWaveSystem, placed_wave_controller.*)
// holds the table back: the gang at the gate is fought first, and the table's first wave comes
// when the fighter walks through the opened area, which asks for its opening group. Until
// then the table creates nobody; it counts the gang in its level's total and fills the level
// bar with their kills (the gate's own controller counts them for the score), and once it
// opens it switches the gate's controller off, so that every later kill is counted once.

#include <string_view>
#include <vector>

#include "enemies/enemy_wave.h"
#include "enemies/placed_wave_controller.h"
#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/type_registry.h"
#include "level/ingame_gui.h"

namespace game {

class EnemyWave_System : public engine::Component {
 public:
  static constexpr std::string_view kTypeName = "EnemyWave_System";
  static void bind(engine::TypeBuilder<EnemyWave_System>& type);

  // Levels past this one replay the table of a level drawn from kReplayFirst..kReplayLast,
  // unless `LEVELS` holds waves of their own for them.
  static constexpr int kLastTabledLevel = 12;
  static constexpr int kReplayFirst = 5;
  static constexpr int kReplayLast = 11;
  // The first levels have weak enemies.
  static constexpr int kLastEasyLevel = 3;
  static constexpr int kEasyEnemyHp = 8;
  static constexpr double kWinDelaySeconds = 3.0;
  static constexpr double kTacticsDelaySeconds = 0.1;

  std::vector<Waves_Info> LEVELS;  // indexed by level number; entry 0 is unused
  std::vector<engine::ObjectRef> Enemy_Prefabs;
  engine::ObjectRef _Camera;
  std::vector<engine::ObjectRef> Enemy_Spawn_Points;
  engine::ObjectRef Level_Complete_Bar;
  engine::ObjectRef Joystick;
  engine::Ref<IngameGui> ingameguiScript;
  int current_LevelNumber = 0;
  int currentWave = 0;
  int totalEnemiesLeft_IN_Wave = 0;
  int totalEnemies_This_Level = 0;
  int totalEnemies_Left_InLevel = 0;
  int enemies_Spawned = 0;

  void on_enable() override;
  void on_disable() override;

  // true: the opening group of the current wave; false: one replacement.
  void Check_For_EnemySpawn(bool Pr_Once);
  void SPAWN_ENEMY();
  void onUnitDestroy(engine::SceneObject* g);
  void make_game_win();
  void SetEnemyTactics();

  // The placed waves this table waits behind, or null once the street is open (or has none).
  const EnemyWaveSystem* Gate() const { return gate_.get(); }

 private:
  // The table of the running level, or nullptr when the scene lacks it (logged once).
  const Waves_Info* Entry();
  int ChosenLevel();
  void WarnAboutOversizedOpenings(const Waves_Info& entry) const;
  void ReportNoSpawn();
  // The current wave's boss when the enemy being created is the wave's last, else null.
  const engine::SceneObject* BossDue(const Waves_Info* entry) const;
  // The street's placed waves when they guard its way on.
  EnemyWaveSystem* StreetGate() const;
  // The fighter has walked through the gate: the table's waves come from now on.
  void OpenTheStreet();
  void CountGateKill();

  engine::Ref<EnemyWaveSystem> gate_;
  engine::SubscriptionId subscription_ = 0;
  bool missingEntryLogged_ = false;
  bool missingSpawnLogged_ = false;
};

}  // namespace game
