#include "game_types.h"

#include "engine/core/type_registry.h"
#include "units/damage_object.h"
#include "units/game_settings.h"
#include "units/unit_state.h"
#include "world/bobbing_prop.h"
#include "world/rotating_prop.h"

namespace game {

void register_game_types(engine::TypeRegistry& registry) {
  register_unit_state_types(registry);
  register_damage_types(registry);
  register_settings_types(registry);
  registry.add<rotating_prop>();
  registry.add<bobbing_prop>();
}

}  // namespace game
