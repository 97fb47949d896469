#pragma once

namespace engine {
class TypeRegistry;
}

namespace game {

// Registers every component, struct and enum of the game (and of the engine layers it uses).
void register_game_types(engine::TypeRegistry& registry);

}  // namespace game
