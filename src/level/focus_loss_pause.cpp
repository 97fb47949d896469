/*
 * Pauses the level when the window loses focus during a fight. update() tests the focus first, so
 * the preference and the state of the fight are looked at only when it was lost; the pause itself
 * goes through the IngameGui on the same object.
 */
#include "level/focus_loss_pause.h"

#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/platform/preferences.h"
#include "level/game_manager.h"
#include "level/ingame_gui.h"
#include "progress/pref_keys.h"

namespace game {

void FocusLossPause::bind(engine::TypeBuilder<FocusLossPause>& type) {
  (void)type;
}

void FocusLossPause::update() {
  if (!engine::Input::of(engine()).window_focus_lost()) return;
  // The default of 1 leaves the pause on for a player with nothing stored.
  if (engine::preferences(engine()).get_int(pref_keys::kPauseOnFocusLoss, 1) == 0) return;
  if (!FightUnderWay()) return;
  if (IngameGui* gui = object().get_component<IngameGui>()) gui->game_pause();
}

// Running, not before the tap, not paused already, not over.
bool FocusLossPause::FightUnderWay() {
  if (engine().time().time_scale() == 0) return false;
  if (GameManager::Statics(engine()).is_game_ended) return false;
  const IngameGui* gui = object().get_component<IngameGui>();
  // A missing gui or an unset panel counts as no fight.
  return gui && gui->ingame_panel && gui->ingame_panel->active_in_hierarchy();
}

void register_focus_loss_pause_types(engine::TypeRegistry& registry) {
  registry.add<FocusLossPause>();
}

}  // namespace game
