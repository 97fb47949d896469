#pragma once
// The enemies' vocabulary (range bands and tactics) and the registration of the enemy types.

#include "engine/core/type_registry.h"

namespace game {

// How far the player is from an enemy, as its decisions see it.
enum class RANGE : int {
  ATTACKRANGE = 0,
  CLOSERANGE = 1,
  MIDRANGE = 2,
  FARRANGE = 3,
  MOVEBACK = 4
};

// What an enemy does about the player; handed out by the enemy manager.
enum class ENEMYTACTIC : int {
  ENGAGE = 0,
  KEEPCLOSEDISTANCE = 1,
  KEEPMEDIUMDISTANCE = 2,
  KEEPFARDISTANCE = 3,
  STANDSTILL = 4,
};

// The level's limit on enemies closing in at once; the wave setup plays this role.
class IAttackerLimit {
 public:
  virtual ~IAttackerLimit() = default;
  virtual int MaxAttackersAllowed() const = 0;
};

// The enemies, their wave controllers and companions, and the enums above.
void register_enemy_types(engine::TypeRegistry& registry);

}  // namespace game
