#pragma once

namespace engine {
class Engine;
class TypeRegistry;
}  // namespace engine

namespace game {

// Registers every component, struct and enum of the game (and of the engine layers it uses).
void register_game_types(engine::TypeRegistry& registry);

// Plugs the engine services the game runs on (physics, animation) into a fresh engine. The app
// and the game's own tests call it; the window services come on top in windowed runs.
void install_game_systems(engine::Engine& engine);

}  // namespace game
