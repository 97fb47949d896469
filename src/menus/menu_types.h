#pragma once

namespace engine {
class TypeRegistry;
}

namespace game {

// The start-up loader and its bar; the main menu's screens join them.
void register_menu_types(engine::TypeRegistry& registry);

}  // namespace game
