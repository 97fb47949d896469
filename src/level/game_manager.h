#pragma once
// The level's end arbiter, on the HUD root tagged "ingamegui". A win comes from the wave
// controller's class-wide `waves_completed`: once no enemy is left the controls go, the screen
// fades to black in a second, and the end is announced. A loss ("game_lost_called", from the
// fighter's death) is announced at once. Either way "game_ended" with the result (true = won)
// goes to the HUD object and its parents, where the result panels take over.
//
// A level ends once: the first result announced stands, a fighter who has died cannot win, and
// whatever arrives after the end (a late kill, a second loss) announces nothing.

#include <string_view>

#include "engine/core/component.h"
#include "engine/core/engine.h"
#include "engine/core/handle.h"
#include "engine/core/type_registry.h"

namespace game {

class Fade_Manager_F;

enum class LevelResult { kRunning, kWon, kLost };

// What the current level has used and paid so far, for the run's report.
struct LevelTally {
  int coins_paid = 0;  // the level's reward and the coins picked up in the street
  int medic_kits_used = 0;
  int power_strikes_used = 0;
  int butt_kicks_used = 0;
};

// Class-wide state of the level flow, shared by the whole running game.
struct GameManagerStatics {
  int level_start_count = 0;     // level scenes started in this run; never reset
  bool is_game_ended = false;    // the current level has ended (stops the level clock)
  int total_enemies_killed = 0;  // kills in the current level, for the score
  bool waves_completed = false;  // every wave cleared; consumed by the win detection
  LevelResult result = LevelResult::kRunning;  // the current level's announced result
  double ended_at_seconds = 0;                 // game seconds since the scene loaded, at the end
  LevelTally tally;
};

const char* level_result_name(LevelResult result);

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
  bool FighterIsDead();
  void LogResult();

  bool win_started_ = false;  // the win fade has begun; nothing starts it again
};

void register_game_manager_types(engine::TypeRegistry& registry);

}  // namespace game
