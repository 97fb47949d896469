#pragma once
// The level bot: a player that plays the level scene through the same input events a keyboard
// or touch player sends. At the end of every frame it reads the scene (the fighter and the
// living enemies, their places, states and hit points, which panels are up) and queues the
// keys and touches for the next frame: a tap on the start panel, walking and stepping in depth
// to the nearest enemy, punch and kick chains, the guard against a blow on its way, a jump
// kick now and then, the medic kit when hit points run low and the power strike as a last
// resort. It never writes game state,
// so a recording of its events replays the run without it.
//
// Its choices come from its own random stream (seeded from the run's seed), never from the
// game's, so a run with the bot and its replay draw the same numbers in the game.

#include <cstdint>
#include <map>
#include <set>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/handle.h"
#include "engine/core/random.h"
#include "engine/input/input_event.h"

namespace engine {
class InputSystem;
class UiButton;
}  // namespace engine

namespace game {

class EnemyAI;

class LevelBot final : public engine::EngineSystem {
 public:
  LevelBot(engine::Engine& engine, uint64_t seed);

  // The level the bot plays has ended and the bot let go of every control.
  bool finished() const { return finished_; }
  // Frames since the level's end was announced; 0 while it runs.
  uint64_t frames_since_end() const;

  void render() override;  // end of the frame: decide the next frame's input

 private:
  struct View;  // what the bot reads of the scene this frame
  enum class DetourKind { kNone, kAlongOnly, kBackToMiddle, kJump };

  bool ReadScene(View& view);
  void TapStartPanels();
  void Fight(const View& view);
  void Approach(const View& view, const EnemyAI& target);
  void Strike(const View& view, const EnemyAI& target);
  bool ThreatClose(const View& view) const;
  // The way round an obstacle the fighter is stuck against, while one is under way.
  DetourKind Detour(const View& view, bool wants_to_move);
  void Roam(const View& view);
  void UseMedicKitIfLow(const View& view);
  void UsePowerStrikeAsLastResort(const View& view);

  // Input, queued for the next frame.
  void Hold(const std::string& key, bool down);
  void Tap(const std::string& key);
  void TapButton(const engine::UiButton& button);
  void ReleaseDueTaps();
  void ReleaseAll();
  void Queue(engine::InputEvent event, long long frame);
  long long NextFrame() const;

  // The shown, interactable button whose click calls `operation`, if any.
  engine::UiButton* ShownButton(std::string_view operation) const;

  engine::Engine& engine_;
  engine::InputSystem* input_ = nullptr;
  engine::Random random_;
  std::set<std::string> held_;             // keys down now
  std::map<std::string, long long> taps_;  // key -> frame its tap lets go
  long long next_ui_tap_frame_ = 0;        // taps on panels are spaced out
  long long next_strike_frame_ = 0;        // the next punch or kick of a chain
  long long guard_until_frame_ = 0;        // the guard is held up to this frame
  long long next_medic_frame_ = 0;
  long long no_enemy_since_frame_ = -1;
  int chain_step_ = 0;          // strikes of the current chain so far
  engine::Vec3 last_position_;  // the fighter's, a frame ago
  int still_frames_ = 0;        // frames it wanted to move and did not
  int next_detour_ = 0;
  DetourKind detour_ = DetourKind::kNone;
  long long detour_until_frame_ = 0;
  bool finished_ = false;
  uint64_t end_frame_ = 0;
};

// Plugs the bot into a running engine after the input system.
LevelBot& install_level_bot(engine::Engine& engine, uint64_t seed);

}  // namespace game
