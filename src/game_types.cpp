#include "game_types.h"

#include "engine/anim/animation_system.h"
#include "engine/core/type_registry.h"
#include "engine/physics/physics_system.h"
#include "engine/physics/physics_types.h"
#include "units/damage_object.h"
#include "units/game_settings.h"
#include "units/unit_state.h"
#include "world/bobbing_prop.h"
#include "world/rotating_prop.h"

namespace game {

void register_game_types(engine::TypeRegistry& registry) {
  engine::register_physics_types(registry);
  engine::register_anim_types(registry);
  register_unit_state_types(registry);
  register_damage_types(registry);
  register_settings_types(registry);
  registry.add<rotating_prop>();
  registry.add<bobbing_prop>();
}

void install_game_systems(engine::Engine& engine) {
  engine::install_physics(engine);
  engine::install_animation(engine);
}

}  // namespace game
