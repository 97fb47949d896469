#include "enemies/enemy_types.h"

#include "enemies/enemy_actions.h"
#include "enemies/enemy_ai.h"

namespace game {

void register_enemy_types(engine::TypeRegistry& registry) {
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
}

}  // namespace game
