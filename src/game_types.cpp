#include "game_types.h"

#include "engine/core/type_registry.h"
#include "engine/ui/ui_system.h"
#include "world/bobbing_prop.h"
#include "world/rotating_prop.h"

namespace game {

void register_game_types(engine::TypeRegistry& registry) {
  engine::register_ui_types(registry);
  registry.add<rotating_prop>();
  registry.add<bobbing_prop>();
}

}  // namespace game
