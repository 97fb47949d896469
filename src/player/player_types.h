#pragma once

namespace engine {
class TypeRegistry;
}

namespace game {

// Input, touch controls and movement of the player's fighter.
void register_player_types(engine::TypeRegistry& registry);

}  // namespace game
