/*
 * Ties content names to the Level_Type values; a new enumerator needs its own entry here before it
 * can be used by name.
 */
#include "units/level_type.h"

#include "engine/core/type_registry.h"

namespace game {

void register_level_type(engine::TypeRegistry& registry) {
  registry.add_enum<Level_Type>("Level_Type", {{"Fighting", Level_Type::Fighting},
                                               {"Shooting", Level_Type::Shooting},
                                               {"Sword", Level_Type::Sword},
                                               {"BaseBallBat", Level_Type::BaseBallBat}});
}

}  // namespace game
