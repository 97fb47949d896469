#pragma once
// What the game benchmarks share: a game engine built the way the executable builds it, the
// fight street of `sandbox_fight` with a crowd of any size, a scripted player that fights it
// through the keyboard, and the counts of a seeded fight that must not change when the engine
// gets faster.

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "engine/core/engine.h"

namespace bench {

// A fresh engine with the game's systems, preferences in memory and a simulated clock at 60
// frames a second. Windowed engines draw as fast as they can (no vertical sync, no pacing).
std::unique_ptr<engine::Engine> make_game_engine(uint64_t seed, bool windowed);

// The sandbox fight street with `enemies` enemies (brawlers, kickers and knife throwers in
// turn) spread along both sides of the fighter instead of the scene's own five.
std::string crowd_scene_text(int enemies);

// Presses the keys a player holding the keyboard would: every few frames it turns to the
// nearest enemy, walks up to it when it hangs back, and punches.
class ScriptedPlayer {
 public:
  explicit ScriptedPlayer(engine::Engine& engine) : engine_(engine) {}
  // Call once before each frame.
  void before_frame();

 private:
  void tap(const std::string& key, int frames);
  engine::Engine& engine_;
  long long frames_seen_ = 0;
};

// What a seeded fight did; two runs of the same seed must give the same counts.
struct FightCounts {
  long long frames = 0;
  int enemies_alive = 0;
  int enemies_killed = 0;
  int damage_taken = 0;  // hit points the fighter lost
  // Frames spent in each unit state, summed over the living enemies; keyed by state number.
  std::map<int, long long> enemy_state_frames;
  // A hash of every unit's position bits each frame: the strictest check of sameness.
  uint64_t position_hash = 1469598103934665603ull;

  void record_frame(engine::Engine& engine);
  void finish(engine::Engine& engine);
  std::string to_json() const;
};

// Compares `counts` with the run recorded under `key` in bench/recorded_fights.json. Returns
// an empty string when they match (or when SB_BENCH_RECORD=1 asks to record them instead),
// otherwise what differs.
std::string check_recorded(const std::string& key, const FightCounts& counts);

}  // namespace bench
