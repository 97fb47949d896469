/*
 * Runs the waves placed in a scene, driven by unit deaths. awake hides the listed enemies,
 * on_enable subscribes and sums the level, and start closes the first area and opens the first
 * wave. From then on onUnitDestroy lowers the wave's and the level's counts, then wins the level,
 * asks for another enemy or opens the way on. EnemyWaves is live state as well as authored data,
 * since NumOfEnemies_In_Wave is counted down in place.
 */
#include "enemies/placed_wave_controller.h"

#include <algorithm>

#include "enemies/area_collider_trigger.h"
#include "enemies/enemy_actions.h"
#include "enemies/enemy_manager.h"
#include "enemies/hand_pointer.h"
#include "enemies/table_wave_controller.h"
#include "engine/core/engine.h"
#include "level/game_manager.h"
#include "units/unit_state.h"
#include "world/camera_follow.h"

namespace game {

void EnemyWaveSystem::bind(engine::TypeBuilder<EnemyWaveSystem>& type) {
  type.field("MaxAttackers", &EnemyWaveSystem::MaxAttackers,
             "how many enemies may attack the player at once")
      .field("EnemyWaves", &EnemyWaveSystem::EnemyWaves, "the scene's waves")
      .field("currentWave", &EnemyWaveSystem::currentWave)
      .field("Enemy_Spawn_Points", &EnemyWaveSystem::Enemy_Spawn_Points,
             "set on waking from the player's UnitState.points_For_enemy")
      .field("Enemy_Prefabs", &EnemyWaveSystem::Enemy_Prefabs, "templates of the extra spawn")
      .field("total_Enemies_To_Be_Spawned_In_This_Level",
             &EnemyWaveSystem::total_Enemies_To_Be_Spawned_In_This_Level)
      .field("total_Enemies_in_this_level", &EnemyWaveSystem::total_Enemies_in_this_level)
      .field("Level_Complete_Bar", &EnemyWaveSystem::Level_Complete_Bar,
             "found by the tag \"level_bar\"")
      .field("Joystick", &EnemyWaveSystem::Joystick, "found by the tag \"JoyStick\"")
      .field("ingameguiScript", &EnemyWaveSystem::ingameguiScript,
             "found on the object tagged \"ingamegui\"")
      .field("Waves_Spawned", &EnemyWaveSystem::Waves_Spawned, "gate of the extra spawn")
      .operation("DisableAllEnemies", &EnemyWaveSystem::DisableAllEnemies)
      .operation("UpdateAreaColliders", &EnemyWaveSystem::UpdateAreaColliders)
      .operation("StartNewWave", &EnemyWaveSystem::StartNewWave)
      .operation("Spawn_Enemy", &EnemyWaveSystem::Spawn_Enemy)
      .operation("onUnitDestroy", &EnemyWaveSystem::onUnitDestroy)
      .operation("make_game_win", &EnemyWaveSystem::make_game_win)
      .operation("SetEnemyTactics", &EnemyWaveSystem::SetEnemyTactics);
}

void EnemyWaveSystem::awake() {
  // A controller that is switched off leaves its listed enemies as they are.
  if (!enabled()) return;
  DisableAllEnemies();
  engine::SceneObject* player = engine().find_with_tag("Player");
  if (const UnitState* state = player ? player->get_component<UnitState>() : nullptr) {
    Enemy_Spawn_Points = state->points_For_enemy;
  }
}

void EnemyWaveSystem::on_enable() {
  ingameguiScript = IngameGui::Find(engine());
  subscription_ = EnemyActions::OnUnitDestroy(engine()).subscribe(
      *this, [this](engine::SceneObject* g) { onUnitDestroy(g); });
  Level_Complete_Bar = engine().find_with_tag("level_bar");
  for (const EnemyWave& wave : EnemyWaves)
    total_Enemies_To_Be_Spawned_In_This_Level += wave.NumOfEnemies_In_Wave;
  // Keeps the full number as the bar's divisor, while the other total is counted down by the
  // kills.
  total_Enemies_in_this_level = total_Enemies_To_Be_Spawned_In_This_Level;
}

void EnemyWaveSystem::on_disable() {
  if (subscription_ != 0) EnemyActions::OnUnitDestroy(engine()).unsubscribe(subscription_);
  subscription_ = 0;
}

void EnemyWaveSystem::start() {
  currentWave = 0;
  // The order matters for the hand: UpdateAreaColliders shows it and StartNewWave hides it again,
  // so it is hidden when the fight begins.
  UpdateAreaColliders();
  StartNewWave();
  Joystick = engine().find_with_tag("JoyStick");
}

void EnemyWaveSystem::DisableAllEnemies() {
  for (EnemyWave& wave : EnemyWaves) {
    // Dead references go first because the loop below dereferences each entry unchecked.
    std::erase_if(wave.EnemyList, [](const engine::ObjectRef& e) { return !e; });
    for (const engine::ObjectRef& enemy : wave.EnemyList)
      enemy->set_active(false);
  }
}

void EnemyWaveSystem::UpdateAreaColliders() {
  EnemyWave* wave = CurrentWave();
  engine::BoxCollider* area = wave ? wave->AreaCollider.get() : nullptr;
  if (!area) return;
  area->object().set_active(true);
  if (CameraFollow* camera = engine().find_object_of_type<CameraFollow>()) {
    camera->CurrentAreaCollider = area;
  }
  if (HandPointer* hand = engine().find_object_of_type<HandPointer>()) hand->ActivateHandPointer();
}

void EnemyWaveSystem::StartNewWave() {
  if (HandPointer* hand = engine().find_object_of_type<HandPointer>()) {
    hand->DeActivateHandPointer();
  }
  if (EnemyWave* wave = CurrentWave()) {
    for (const engine::ObjectRef& enemy : wave->EnemyList) {
      if (engine::SceneObject* o = enemy.get()) o->set_active(true);
    }
  }
  Spawn_Enemy();
  // EnemyManager lists enemies that have started, so the tactics wait a moment for those switched
  // on or created just now.
  invoke("SetEnemyTactics", kTacticsDelaySeconds);
}

// Called at the start of the wave and again by kills that leave it unfinished. In a scene of
// several waves, a first wave of 4 gets one enemy at the start and one more when the count falls
// to 3 and to 2, but none at 1. That makes three created, so one placed enemy completes the wave.
void EnemyWaveSystem::Spawn_Enemy() {
  const EnemyWave* wave = CurrentWave();
  if (!wave || Waves_Spawned >= static_cast<int>(EnemyWaves.size())) return;
  if (wave->NumOfEnemies_In_Wave < 2) return;
  const SpawnChoice at = DrawSpawn(engine(), Enemy_Spawn_Points, Enemy_Prefabs);
  if (!at) {
    // Later kills can come back here with the same setup, so the error is logged once.
    if (!missingSpawnLogged_) {
      engine().log().error("EnemyWaveSystem on " + object().path() +
                           ": a spawn point or an enemy template is missing; no enemy created");
    }
    missingSpawnLogged_ = true;
    return;
  }
  // Placed relative to the spawn point, then left in the street where it stands.
  if (engine::SceneObject* enemy = engine().instantiate(*at.prefab, at.point)) {
    enemy->set_parent(nullptr, /*keep_world=*/true);
  }
}

// First waves of 4 and 3 start the level total at 7. The fourth kill brings the wave to 0 and the
// total to 3, fills the bar to 4 / 7 and opens the way on.
void EnemyWaveSystem::onUnitDestroy(engine::SceneObject* /*g*/) {
  CountKill(engine(), Joystick.get(), ingameguiScript.get());
  EnemyWave* wave = CurrentWave();
  if (!wave) return;
  wave->NumOfEnemies_In_Wave -= 1;
  total_Enemies_To_Be_Spawned_In_This_Level -= 1;
  ShowLevelProgress(
      Level_Complete_Bar.get(),
      LevelProgress(total_Enemies_in_this_level, total_Enemies_To_Be_Spawned_In_This_Level));
  // The level's end is tested before the wave's, so a kill that ends both wins the level and opens
  // no area.
  if (total_Enemies_To_Be_Spawned_In_This_Level <= 0) {
    start_routine(WinOnNextFrame(), "make_game_win");
    return;
  }
  // A count below 0 also comes this way, and Spawn_Enemy turns it down as less than 2. The way on
  // is therefore opened by the one kill that reaches exactly 0.
  if (wave->NumOfEnemies_In_Wave != 0) {
    Spawn_Enemy();
    return;
  }
  // The wave has just been cleared: the way on opens and the camera frames the next area.
  const size_t next = static_cast<size_t>(currentWave) + 1;
  if (next < EnemyWaves.size()) {
    engine::SceneObject* rig = engine().find_with_tag("MC_gb");
    if (CameraFollow* camera = rig ? rig->get_component<CameraFollow>() : nullptr) {
      camera->CurrentAreaCollider = EnemyWaves[next].AreaCollider;
    }
  }
  if (HandPointer* hand = engine().find_object_of_type<HandPointer>()) hand->ActivateHandPointer();
  if (engine::BoxCollider* area = wave->AreaCollider.get()) {
    if (!area->object().get_component<AreaColliderTrigger>()) {
      area->object().add_component<AreaColliderTrigger>();
    }
    area->set_is_trigger(true);
  }
}

void EnemyWaveSystem::make_game_win() {
  GameManager::Statics(engine()).waves_completed = true;
}

void EnemyWaveSystem::SetEnemyTactics() {
  EnemyManager::of(engine()).SetEnemyTactics();
}

engine::Routine EnemyWaveSystem::WinOnNextFrame() {
  co_await engine::next_frame();
  make_game_win();
}

// Turns false once the first wave is beaten, because its count is live. EnemyWave_System asks when
// it is enabled and keeps the answer in gate_.
bool EnemyWaveSystem::GuardsTheWayOn() const {
  if (EnemyWaves.size() < 2) return false;
  const EnemyWave& first = EnemyWaves.front();
  return first.AreaCollider && first.NumOfEnemies_In_Wave > 0;
}

// The pointer goes into EnemyWaves, so it must not be kept across a change of that list's size. An
// index out of range gives null, which callers have to check.
EnemyWave* EnemyWaveSystem::CurrentWave() {
  if (currentWave < 0 || currentWave >= static_cast<int>(EnemyWaves.size())) return nullptr;
  return &EnemyWaves[static_cast<size_t>(currentWave)];
}

}  // namespace game
