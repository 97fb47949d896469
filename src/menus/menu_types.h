#pragma once

namespace engine {
class TypeRegistry;
}

namespace game {

// The start-up loader and its bar, the main menu's controllers, the level grid and its
// buttons, the paged grid, the mission screen, the music and sound toggles' labels and the
// per-source volume and mute.
void register_menu_types(engine::TypeRegistry& registry);

}  // namespace game
