#include "level/game_manager.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "level/fade_manager_f.h"

namespace game {

void GameManager::bind(engine::TypeBuilder<GameManager>& type) {
  type.field("fade_image", &GameManager::fade_image, "the black fade before a win is announced")
      .field("is_game_status", &GameManager::is_game_status, "true: won")
      .operation("game_win_called", &GameManager::game_win_called)
      .operation("game_lost_called", &GameManager::game_lost_called)
      .operation("g_w_c", &GameManager::g_w_c)
      .operation("call_game_end", &GameManager::call_game_end);
}

void GameManager::ResetLevelState() {
  GameManagerStatics& s = Statics(engine());
  s.is_game_ended = false;
  s.total_enemies_killed = 0;
  s.waves_completed = false;
}

void GameManager::update() {
  GameManagerStatics& s = Statics(engine());
  if (!s.waves_completed || engine().find_with_tag("Enemy")) return;
  object().send_message_upwards("make_controls_false");
  StartWinFade();
  s.waves_completed = false;
}

void GameManager::StartWinFade() {
  Fade_Manager_F* fade = fade_image.get();
  if (!fade) {
    // Without a fade there is nothing to wait for: the win is announced at once.
    engine().log().warning("GameManager: no fade_image; announcing the win without a fade");
    g_w_c();
    return;
  }
  fade->object().set_active(true);
  if (fade->fadeImage) fade->fadeImage->set_enabled(true);
  fade->is_in_Transition = true;
  fade->is_showing = true;
  fade->duration = 1;
  fade->transition = 0;
}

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

void GameManager::call_game_end() {
  Statics(engine()).is_game_ended = true;
  const int receivers = object().send_message_upwards("game_ended", is_game_status);
  if (receivers == 0)
    engine().log().info(std::string("GameManager: the level ended (") +
                        (is_game_status ? "won" : "lost") + "); no result panel receives it yet");
}

void register_game_manager_types(engine::TypeRegistry& registry) {
  registry.add<GameManager>();
}

}  // namespace game
