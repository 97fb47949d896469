/*
 * Registers the enemies' enums, authored records and components with the engine's type registry,
 * in one straight run that keeps no state.
 */
#include "enemies/enemy_types.h"

#include "enemies/area_collider_trigger.h"
#include "enemies/array_spawner.h"
#include "enemies/boss_health_bar_link.h"
#include "enemies/enemy_actions.h"
#include "enemies/enemy_ai.h"
#include "enemies/enemy_wave.h"
#include "enemies/hand_pointer.h"
#include "enemies/make_enemy_move_other_side.h"
#include "enemies/placed_wave_controller.h"
#include "enemies/table_wave_controller.h"

namespace game {

void register_enemy_types(engine::TypeRegistry& registry) {
  // Each string is paired with its enumerator by hand, so a value added to RANGE or ENEMYTACTIC
  // needs an entry here as well.
  registry.add_enum<RANGE>("RANGE", {{"ATTACKRANGE", RANGE::ATTACKRANGE},
                                     {"CLOSERANGE", RANGE::CLOSERANGE},
                                     {"MIDRANGE", RANGE::MIDRANGE},
                                     {"FARRANGE", RANGE::FARRANGE},
                                     {"MOVEBACK", RANGE::MOVEBACK}});
  registry.add_enum<ENEMYTACTIC>("ENEMYTACTIC",
                                 {{"ENGAGE", ENEMYTACTIC::ENGAGE},
                                  {"KEEPCLOSEDISTANCE", ENEMYTACTIC::KEEPCLOSEDISTANCE},
                                  {"KEEPMEDIUMDISTANCE", ENEMYTACTIC::KEEPMEDIUMDISTANCE},
                                  {"KEEPFARDISTANCE", ENEMYTACTIC::KEEPFARDISTANCE},
                                  {"STANDSTILL", ENEMYTACTIC::STANDSTILL}});
  registry.add<EnemyActions>();
  registry.add<EnemyAI>();
  // EnemyWave and Waves_Info are plain records that the controllers hold by value, not components,
  // hence add_struct.
  registry.add_struct<EnemyWave>();
  registry.add_struct<Waves_Info>();
  // These two names differ by one underscore: EnemyWave_System plays the wave tables,
  // EnemyWaveSystem runs the waves placed in the scene.
  registry.add<EnemyWave_System>();
  registry.add<EnemyWaveSystem>();
  registry.add<AreaColliderTrigger>();
  registry.add<HandPointer>();
  registry.add<MakeEnemy_MoveOther_Side>();
  registry.add<ArraySpawner>();
  registry.add<BossHealthBarLink>();
}

}  // namespace game
