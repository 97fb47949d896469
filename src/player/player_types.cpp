/*
 * Adds the component types behind the player's input, touch controls, movement, combat and powers
 * to the engine's type registry. Types with a registration function of their own go through it,
 * and the rest are added here directly.
 */
#include "player/player_types.h"

#include "engine/core/type_registry.h"
#include "player/allow_power_punch.h"
#include "player/input_manager.h"
#include "player/joy_stick_handler.h"
#include "player/player_combat.h"
#include "player/player_movement.h"
#include "player/power_countdown_label.h"
#include "player/power_effect_kill_volume.h"
#include "player/power_strike_launcher.h"
#include "player/switch_controls.h"
#include "player/ui_button.h"
#include "player/ui_joystick.h"

namespace game {

void register_player_types(engine::TypeRegistry& registry) {
  register_input_manager_types(registry);
  registry.add<UIJoystick>();
  registry.add<UIButton>();
  registry.add<Joy_Stick_Handler>();
  registry.add<SwitchControls>();
  register_player_movement_types(registry);
  register_player_combat_types(registry);
  // Covers the fire components too: it calls register_fire_types before adding DemoScript.
  register_demo_script_types(registry);
  register_power_timer_types(registry);
  register_power_button_types(registry);
  registry.add<ParticalCOntroller>();
}

}  // namespace game
