/*
 * Decides how a level ends and announces it once. When the waves are completed and no object
 * tagged "Enemy" is left, update() starts the win fade; the win is recorded only when a win
 * operation is called. Wins and losses meet in call_game_end(), which stores the result, logs it
 * and sends game_ended upwards. The flags live in Statics(), outside the component.
 */
#include "level/game_manager.h"

#include <cstdio>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "level/level_fade.h"
#include "progress/game_data.h"
#include "units/health_system.h"

namespace game {

void GameManager::bind(engine::TypeBuilder<GameManager>& type) {
  type.field("fade_image", &GameManager::fade_image, "the black fade before a win is announced")
      .field("is_game_status", &GameManager::is_game_status, "true: won")
      .operation("game_win_called", &GameManager::game_win_called)
      .operation("game_lost_called", &GameManager::game_lost_called)
      .operation("g_w_c", &GameManager::g_w_c)
      .operation("call_game_end", &GameManager::call_game_end);
}

const char* level_result_name(LevelResult result) {
  switch (result) {
    case LevelResult::kWon:
      return "won";
    case LevelResult::kLost:
      return "lost";
    case LevelResult::kRunning:
      // Leaves the switch for the return below, which also covers a value outside the enum.
      break;
  }
  return "running";
}

// Must run before another level is played on the same statics: a leftover is_game_ended would make
// call_game_end() ignore the new result.
void GameManager::ResetLevelState() {
  GameManagerStatics& s = Statics(engine());
  s.is_game_ended = false;
  s.total_enemies_killed = 0;
  s.waves_completed = false;
  s.result = LevelResult::kRunning;
  s.ended_at_seconds = 0;
  s.tally = {};
  win_started_ = false;
}

void GameManager::update() {
  GameManagerStatics& s = Statics(engine());
  if (!s.waves_completed || engine().find_with_tag("Enemy")) return;
  // Cleared so that the decision below is made once, not on each frame without enemies.
  s.waves_completed = false;
  // The last enemy can fall after the fighter (a fire's sweep, a knife in flight): the level
  // is lost then, and its loss is already on its way.
  if (s.is_game_ended || win_started_ || FighterIsDead()) return;
  win_started_ = true;
  // Sent before StartWinFade(), because without a fade that call ends the level straight away.
  object().send_message_upwards("make_controls_false");
  StartWinFade();
}

// A missing fighter, or one without a HealthSystem, counts as not dead, so the win goes ahead.
bool GameManager::FighterIsDead() {
  engine::SceneObject* fighter = engine().find_with_tag("Player");
  const HealthSystem* health = fighter ? fighter->get_component<HealthSystem>() : nullptr;
  return health && health->isDead();
}

void GameManager::StartWinFade() {
  Fade_Manager_F* fade = fade_image.get();
  if (!fade) {
    // Without a fade there is nothing to wait for: the win is announced at once.
    engine().log().warning("GameManager: no fade_image; announcing the win without a fade");
    g_w_c();
    return;
  }
  // This path only sets the fade going from its beginning. It does not call g_w_c(), so the level
  // stays undecided until a result operation is called, and a loss arriving first still counts.
  fade->object().set_active(true);
  if (fade->fadeImage) fade->fadeImage->set_enabled(true);
  fade->is_in_Transition = true;
  fade->is_showing = true;
  fade->duration = 1;
  fade->transition = 0;
}

// Has the same effect as g_w_c(); both are bound as operations, so either name can be called.
void GameManager::game_win_called() {
  is_game_status = true;
  call_game_end();
}

void GameManager::g_w_c() {
  is_game_status = true;
  call_game_end();
}

void GameManager::game_lost_called() {
  is_game_status = false;
  call_game_end();
}

// Reads is_game_status, so the callers above set it first. Called directly as an operation, it
// uses whatever value the field holds.
void GameManager::call_game_end() {
  GameManagerStatics& s = Statics(engine());
  if (s.is_game_ended) return;  // the first result stands; nothing is paid twice
  // Set before the message goes out, so a receiver that calls back in stops at the check above.
  s.is_game_ended = true;
  s.result = is_game_status ? LevelResult::kWon : LevelResult::kLost;
  s.ended_at_seconds = engine().time().time_since_scene_load();
  LogResult();
  const int receivers = object().send_message_upwards("game_ended", is_game_status);
  if (receivers == 0)
    engine().log().info("GameManager: no result panel receives the end of the level");
}

void GameManager::LogResult() {
  const GameManagerStatics& s = Statics(engine());
  char seconds[32];
  // One decimal is kept: 83.46 is logged as 83.5.
  std::snprintf(seconds, sizeof seconds, "%.1f", s.ended_at_seconds);
  engine().log().info("level " + std::to_string(game_data::Instance(engine()).level_no) + " " +
                      level_result_name(s.result) + " after " + seconds + " s, " +
                      std::to_string(s.total_enemies_killed) + " enemies beaten");
}

void register_game_manager_types(engine::TypeRegistry& registry) {
  registry.add<GameManager>();
}

}  // namespace game
