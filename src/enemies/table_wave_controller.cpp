/*
 * Plays one level's wave table, where each kill decides what is created next. on_enable picks the
 * table, sets the counts, subscribes to unit deaths and opens the first wave, unless a placed
 * EnemyWaveSystem guards the street. While gate_ is set, kills lower the level total alone, and
 * Check_For_EnemySpawn(true) lifts the gate. After that onUnitDestroy refills the wave, moves to
 * the next or schedules the win. enemies_Spawned counts what the wave has created and
 * totalEnemiesLeft_IN_Wave what is still to be beaten; both restart with each wave.
 */
#include "enemies/table_wave_controller.h"

#include <algorithm>
#include <string>

#include "enemies/enemy_actions.h"
#include "enemies/enemy_manager.h"
#include "enemies/hand_pointer.h"
#include "engine/core/engine.h"
#include "level/game_manager.h"
#include "progress/game_data.h"
#include "units/health_system.h"
#include "world/camera_follow.h"

namespace game {

void EnemyWave_System::bind(engine::TypeBuilder<EnemyWave_System>& type) {
  type.field("LEVELS", &EnemyWave_System::LEVELS,
             "wave tables indexed by level number (1..12 needed; later ones optional)")
      .field("Enemy_Prefabs", &EnemyWave_System::Enemy_Prefabs,
             "enemy templates a spawn picks from at random")
      .field("_Camera", &EnemyWave_System::_Camera,
             "camera rig whose CameraFollow carries the spawn points")
      .field("Enemy_Spawn_Points", &EnemyWave_System::Enemy_Spawn_Points,
             "set on activation from the camera rig")
      .field("Level_Complete_Bar", &EnemyWave_System::Level_Complete_Bar,
             "level progress bar (an image whose fill shows the share killed)")
      .field("Joystick", &EnemyWave_System::Joystick, "on-screen stick released on every kill")
      .field("ingameguiScript", &EnemyWave_System::ingameguiScript, "the HUD controller")
      .field("current_LevelNumber", &EnemyWave_System::current_LevelNumber)
      .field("currentWave", &EnemyWave_System::currentWave)
      .field("totalEnemiesLeft_IN_Wave", &EnemyWave_System::totalEnemiesLeft_IN_Wave)
      .field("totalEnemies_This_Level", &EnemyWave_System::totalEnemies_This_Level)
      .field("totalEnemies_Left_InLevel", &EnemyWave_System::totalEnemies_Left_InLevel)
      .field("enemies_Spawned", &EnemyWave_System::enemies_Spawned)
      .operation("Check_For_EnemySpawn", &EnemyWave_System::Check_For_EnemySpawn)
      .operation("SPAWN_ENEMY", &EnemyWave_System::SPAWN_ENEMY)
      .operation("onUnitDestroy", &EnemyWave_System::onUnitDestroy)
      .operation("make_game_win", &EnemyWave_System::make_game_win)
      .operation("SetEnemyTactics", &EnemyWave_System::SetEnemyTactics);
}

void EnemyWave_System::on_enable() {
  // Entry looks the table up by current_LevelNumber, so the level has to be settled first.
  // ChosenLevel may draw at random, so its result is stored here and not asked for again during
  // play.
  current_LevelNumber = ChosenLevel();
  const Waves_Info* entry = Entry();
  if (!entry) return;
  WarnAboutOversizedOpenings(*entry);
  currentWave = 0;
  totalEnemiesLeft_IN_Wave = entry->Waves[0].NumOfEnemies_In_Wave;
  gate_ = StreetGate();
  // The gang at the gate belongs to the level: the bar and the end count them too.
  const int gang = gate_ ? gate_->EnemyWaves.front().NumOfEnemies_In_Wave : 0;
  // Table waves of 3 and 4 with a gang of 2 make 9; beating the gang leaves 7 and fills the bar to
  // 2 / 9.
  totalEnemies_This_Level = entry->TotalEnemies() + gang;
  totalEnemies_Left_InLevel = totalEnemies_This_Level;
  subscription_ = EnemyActions::OnUnitDestroy(engine()).subscribe(
      *this, [this](engine::SceneObject* g) { onUnitDestroy(g); });
  enemies_Spawned = 0;
  if (HandPointer* hand = engine().find_object_of_type<HandPointer>()) {
    hand->DeActivateHandPointer();
  }
  if (engine::SceneObject* rig = _Camera.get()) {
    if (const CameraFollow* follow = rig->get_component<CameraFollow>()) {
      // Has to be set before the opening below, which already draws from these points.
      Enemy_Spawn_Points = follow->Position_For_Enemy;
    }
  }
  if (!gate_) Check_For_EnemySpawn(true);
  invoke("SetEnemyTactics", kTacticsDelaySeconds);
}

EnemyWaveSystem* EnemyWave_System::StreetGate() const {
  EnemyWaveSystem* placed = engine().find_object_of_type<EnemyWaveSystem>();
  return placed && placed->enabled() && placed->GuardsTheWayOn() ? placed : nullptr;
}

// Switching the placed controller off runs its on_disable, which ends its subscription to unit
// deaths. With gate_ null, this controller does the full counting itself.
void EnemyWave_System::OpenTheStreet() {
  // The gate's controller has done its part; left on, it would count every kill again.
  if (EnemyWaveSystem* placed = gate_.get()) placed->set_enabled(false);
  gate_ = nullptr;
}

// The table's wave counts stay as they are, since the gang belongs to no table wave.
void EnemyWave_System::CountGateKill() {
  totalEnemies_Left_InLevel -= 1;
  ShowLevelProgress(Level_Complete_Bar.get(),
                    LevelProgress(totalEnemies_This_Level, totalEnemies_Left_InLevel));
}

void EnemyWave_System::on_disable() {
  if (subscription_ != 0) EnemyActions::OnUnitDestroy(engine()).unsubscribe(subscription_);
  subscription_ = 0;
}

int EnemyWave_System::ChosenLevel() {
  const int level = game_data::Instance(engine()).level_no;
  // Returned even if LEVELS has no waves for it; Entry then reports that.
  if (level <= kLastTabledLevel) return level;
  // A table that authors a later level of its own plays it; past the table a level replays
  // one of the middle levels.
  if (level < static_cast<int>(LEVELS.size()) && !LEVELS[static_cast<size_t>(level)].Waves.empty())
    return level;
  return engine().random().range_inclusive(kReplayFirst, kReplayLast);
}

// A non-null result has at least one wave, so Waves[0] exists, and it points into LEVELS. Spawns
// and kills call this again and again, so a missing table is logged once.
const Waves_Info* EnemyWave_System::Entry() {
  const bool valid = current_LevelNumber >= 0 &&
                     current_LevelNumber < static_cast<int>(LEVELS.size()) &&
                     !LEVELS[static_cast<size_t>(current_LevelNumber)].Waves.empty();
  if (!valid) {
    if (missingEntryLogged_) return nullptr;
    missingEntryLogged_ = true;
    engine().log().error("EnemyWave_System on " + object().path() + ": no waves for level " +
                         std::to_string(current_LevelNumber));
    return nullptr;
  }
  return &LEVELS[static_cast<size_t>(current_LevelNumber)];
}

// Only warns; play goes on. With an opening of 3 in a wave of 2, enemies_Spawned is already past
// its target, so the first kill creates a fourth enemy and the second kill ends the wave with two
// still alive.
void EnemyWave_System::WarnAboutOversizedOpenings(const Waves_Info& entry) const {
  for (const EnemyWave& wave : entry.Waves) {
    if (entry.NumOf_MaxAttackers <= wave.NumOfEnemies_In_Wave) continue;
    engine().log().warning("EnemyWave_System on " + object().path() + ": level " +
                           std::to_string(current_LevelNumber) + " opens each wave with " +
                           std::to_string(entry.NumOf_MaxAttackers) + " enemies but wave \"" +
                           wave.WaveName + "\" has " + std::to_string(wave.NumOfEnemies_In_Wave) +
                           "; the extra enemies outlive their wave and the level may not end");
  }
}

// With true it creates a wave's opening group, with false one enemy to follow a kill. For groups
// of 3 in a wave of 5, the opening creates 3, the first two kills bring the fourth and fifth, and
// the third kill finds enemies_Spawned at 5 and creates none. A group size of 1 takes the single
// path either way.
void EnemyWave_System::Check_For_EnemySpawn(bool Pr_Once) {
  const Waves_Info* entry = Entry();
  if (!entry) return;
  if (gate_) {
    if (!Pr_Once) return;  // nobody comes while the gate still holds
    OpenTheStreet();
  }
  if (Pr_Once && entry->NumOf_MaxAttackers != 1) {
    int group = entry->NumOf_MaxAttackers;
    // A wave that already opened and is asked again (the fighter walking back into a cleared
    // area) gets no more than it has left to create: surplus enemies would outlive their wave
    // and the level could never be won.
    if (enemies_Spawned > 0 && currentWave >= 0 &&
        currentWave < static_cast<int>(entry->Waves.size())) {
      // With 4 of 5 already created, a group of 3 is cut to 1; with all 5 created it is cut to 0.
      const int left =
          entry->Waves[static_cast<size_t>(currentWave)].NumOfEnemies_In_Wave - enemies_Spawned;
      group = std::min(group, std::max(0, left));
    }
    for (int i = 0; i < group; ++i)
      SPAWN_ENEMY();
    return;
  }
  if (currentWave < 0 || currentWave >= static_cast<int>(entry->Waves.size())) return;
  // Equality on purpose: the count is a target to reach, not a cap to stay under.
  if (enemies_Spawned == entry->Waves[static_cast<size_t>(currentWave)].NumOfEnemies_In_Wave) {
    return;
  }
  SPAWN_ENEMY();
}

void EnemyWave_System::SPAWN_ENEMY() {
  // Raised before the boss check so that it is this enemy's number in the wave: for the last of 5,
  // BossDue compares 5 with 5.
  enemies_Spawned += 1;
  const Waves_Info* entry = Entry();
  const std::vector<engine::ObjectRef>& prefabs =
      entry && !entry->Enemy_Prefabs.empty() ? entry->Enemy_Prefabs : Enemy_Prefabs;
  // The draw has to succeed even for a boss, which replaces the drawn template but appears at the
  // drawn point.
  const SpawnChoice at = DrawSpawn(engine(), Enemy_Spawn_Points, prefabs);
  if (!at) {
    ReportNoSpawn();
    return;
  }
  const engine::SceneObject* prefab = at.prefab;
  if (const engine::SceneObject* boss = BossDue(entry)) prefab = boss;
  engine::SceneObject* enemy =
      engine().instantiate(*prefab, at.point->position(), engine::Quat::identity());
  if (!enemy) return;
  // The level number in game_data decides, not current_LevelNumber, so a table drawn for a replay
  // has no bearing on it. A boss is treated like the others.
  if (game_data::Instance(engine()).level_no > kLastEasyLevel) return;
  if (HealthSystem* health = enemy->get_component<HealthSystem>()) {
    // Both values are set so that the enemy starts at full health.
    health->MaxHp = kEasyEnemyHp;
    health->CurrentHp = kEasyEnemyHp;
  }
}

const engine::SceneObject* EnemyWave_System::BossDue(const Waves_Info* entry) const {
  if (!entry || currentWave < 0 || currentWave >= static_cast<int>(entry->Waves.size()))
    return nullptr;
  const EnemyWave& wave = entry->Waves[static_cast<size_t>(currentWave)];
  // An ordinary wave has no Boss, so its last enemy gets null here too and keeps the drawn
  // template.
  return enemies_Spawned == wave.NumOfEnemies_In_Wave ? wave.Boss.get() : nullptr;
}

void EnemyWave_System::ReportNoSpawn() {
  if (missingSpawnLogged_) return;
  missingSpawnLogged_ = true;
  engine().log().error("EnemyWave_System on " + object().path() +
                       ": a spawn point or an enemy template is missing; no enemy created");
}

void EnemyWave_System::onUnitDestroy(engine::SceneObject* /*g*/) {
  if (gate_) {
    CountGateKill();  // the gate's controller frees the stick and counts it for the score
    return;
  }
  CountKill(engine(), Joystick.get(), ingameguiScript.get());
  totalEnemies_Left_InLevel -= 1;
  totalEnemiesLeft_IN_Wave -= 1;
  ShowLevelProgress(Level_Complete_Bar.get(),
                    LevelProgress(totalEnemies_This_Level, totalEnemies_Left_InLevel));
  if (totalEnemiesLeft_IN_Wave >= 1) {
    Check_For_EnemySpawn(false);
    return;
  }
  const Waves_Info* entry = Entry();
  if (!entry) return;
  const int last_wave = static_cast<int>(entry->Waves.size()) - 1;
  if (currentWave < last_wave) {
    // The next opening must find 0 here: a count left from the finished wave would shrink or
    // cancel its group.
    enemies_Spawned = 0;
    const EnemyWave& finished = entry->Waves[static_cast<size_t>(currentWave)];
    if (engine::BoxCollider* area = finished.AreaCollider.get()) area->set_is_trigger(true);
    currentWave += 1;
    totalEnemiesLeft_IN_Wave = entry->Waves[static_cast<size_t>(currentWave)].NumOfEnemies_In_Wave;
    Check_For_EnemySpawn(true);
    return;
  }
  // Reached once the last wave is beaten. The test for exactly 0 keeps later kills, which push the
  // total below 0, from scheduling the win again.
  if (totalEnemies_Left_InLevel == 0) invoke("make_game_win", kWinDelaySeconds);
}

void EnemyWave_System::make_game_win() {
  GameManager::Statics(engine()).waves_completed = true;
}

void EnemyWave_System::SetEnemyTactics() {
  EnemyManager::of(engine()).SetEnemyTactics();
}

}  // namespace game
