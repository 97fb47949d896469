#include "level/game_manager.h"

#include "engine/core/engine.h"

namespace game {

GameManagerStatics& GameManagerStatics::of(engine::Engine& engine) {
  return engine.statics<GameManagerStatics>();
}

}  // namespace game
