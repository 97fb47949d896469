#pragma once
// The level's end arbiter, on the HUD root tagged "ingamegui". A win comes from the wave
// controller's class-wide `waves_completed`: once no enemy is left the controls go, the screen
// fades to black in a second, and the end is announced. A loss ("game_lost_called", from the
// fighter's death) is announced at once. Either way "game_ended" with the result (true = won)
// goes to the HUD object and its parents, where the result panels take over.

#include <string_view>

#include "engine/core/component.h"
#include "engine/core/engine.h"
#include "engine/core/handle.h"
#include "engine/core/type_registry.h"

namespace game {

class Fade_Manager_F;

// Class-wide state of the level flow, shared by the whole running game.
struct GameManagerStatics {
  int level_start_count = 0;     // level scenes started in this run; never reset
  bool is_game_ended = false;    // the current level has ended (stops the level clock)
  int total_enemies_killed = 0;  // kills in the current level, for the score
  bool waves_completed = false;  // every wave cleared; consumed by the win detection
};

class GameManager : public engine::Component {
 public:
  static constexpr std::string_view kTypeName = "GameManager";
  static void bind(engine::TypeBuilder<GameManager>& type);

  static GameManagerStatics& Statics(engine::Engine& engine) {
    return engine.statics<GameManagerStatics>();
  }

  void awake() override { ResetLevelState(); }
  void start() override { ResetLevelState(); }
  void update() override;

  void game_win_called();
  void game_lost_called();
  void g_w_c();
  void call_game_end();

  engine::Ref<Fade_Manager_F> fade_image;
  bool is_game_status = false;  // the result to announce: true = won

 private:
  void ResetLevelState();
  void StartWinFade();
};

void register_game_manager_types(engine::TypeRegistry& registry);

}  // namespace game
