#pragma once
// The kind of level being played; it decides what the fighter holds (bare hands, a gun, a
// sword or a baseball bat) and which controls the HUD shows.

namespace engine {
class TypeRegistry;
}

namespace game {

enum class Level_Type : int { Fighting = 0, Shooting = 1, Sword = 2, BaseBallBat = 3 };

void register_level_type(engine::TypeRegistry& registry);

}  // namespace game
