#pragma once

namespace engine {
class TypeRegistry;
}

namespace game {

// The word tables, the text widgets' translators and the language dictionary.
void register_localisation_types(engine::TypeRegistry& registry);

}  // namespace game
