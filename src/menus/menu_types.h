#pragma once

namespace engine {
class TypeRegistry;
}

namespace game {

// The start-up loader and its bar, the main menu's controllers, the level grid and its
// buttons, the mission screen and the music and sound toggles' labels.
void register_menu_types(engine::TypeRegistry& registry);

}  // namespace game
