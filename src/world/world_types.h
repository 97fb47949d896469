#pragma once
// Registers the components of the level world: props, the camera rig, weapons, pickups,
// projectiles and self-removing effects.

namespace engine {
class TypeRegistry;
}

namespace game {

void register_world_types(engine::TypeRegistry& registry);

}  // namespace game
