/*
 * Adds up frame times and hands the running total to the HUD, which also uses it to score the
 * level.
 */
#include "level/level_clock.h"

#include "engine/core/engine.h"
#include "level/game_manager.h"
#include "level/ingame_gui.h"

namespace game {

void time_controller::bind(engine::TypeBuilder<time_controller>& type) {
  type.field("init_time", &time_controller::init_time, "seconds of the level so far")
      .field("gui_script", &time_controller::gui_script);
}

void time_controller::start() {
  // Starting from the scene's age counts the time that passed before this call.
  init_time = static_cast<float>(engine().time().time_since_scene_load());
  gui_script = IngameGui::Find(engine());
}

void time_controller::update() {
  if (GameManager::Statics(engine()).is_game_ended || engine().time().time_scale() == 0) return;
  if (IngameGui* gui = gui_script.get()) {
    // Holds elapsed seconds despite its name; LevelCoins compares a tenth of it with the kills.
    gui->time_remain = init_time;
    gui->update_time_gui();
  }
  init_time += static_cast<float>(engine().time().delta_time());
}

void register_time_controller_types(engine::TypeRegistry& registry) {
  registry.add<time_controller>();
}

}  // namespace game
