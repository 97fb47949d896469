#include "game_types.h"

#include "engine/core/type_registry.h"
#include "world/bobbing_prop.h"
#include "world/rotating_prop.h"

namespace game {

void register_game_types(engine::TypeRegistry& registry) {
  registry.add<rotating_prop>();
  registry.add<bobbing_prop>();
}

}  // namespace game
