#pragma once
// Class-wide data of the level flow GameManager: the kills counted in the running level (read
// by the scoring) and the flag the wave controllers raise once every wave is cleared. The
// level flow component itself, which turns the flag into the win once no enemy remains, comes
// with the level start; until then these are the values it will read.

namespace engine {
class Engine;
}

namespace game {

// One per running game: engine.statics<GameManagerStatics>().
struct GameManagerStatics {
  int total_enemies_killed = 0;
  bool waves_completed = false;

  static GameManagerStatics& of(engine::Engine& engine);
};

}  // namespace game
