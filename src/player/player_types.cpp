#include "player/player_types.h"

#include "engine/core/type_registry.h"
#include "player/air_strike_aircraft.h"
#include "player/allow_power_punch.h"
#include "player/button_shortcut.h"
#include "player/enemy_freeze.h"
#include "player/grappling_hook.h"
#include "player/input_manager.h"
#include "player/joy_stick_handler.h"
#include "player/player_combat.h"
#include "player/player_movement.h"
#include "player/power_countdown_label.h"
#include "player/power_effect_kill_volume.h"
#include "player/power_strike_launcher.h"
#include "player/switch_controls.h"
#include "player/sword_power.h"
#include "player/thunder_power_button.h"
#include "player/ui_button.h"
#include "player/ui_joystick.h"
#include "player/weapon_equip.h"

namespace game {

void register_player_types(engine::TypeRegistry& registry) {
  register_input_manager_types(registry);
  registry.add<UIJoystick>();
  registry.add<UIButton>();
  registry.add<Joy_Stick_Handler>();
  registry.add<SwitchControls>();
  register_player_movement_types(registry);
  register_player_combat_types(registry);
  register_demo_script_types(registry);
  register_power_timer_types(registry);
  registry.add<EnemyFreeze>();
  registry.add<SwordPower>();
  register_power_button_types(registry);
  registry.add<ParticalCOntroller>();
  registry.add<ExtraPowerController>();
  registry.add<GrapplingHook>();
  registry.add<air_strike_movement>();
  registry.add<ButtonShortcut>();
  register_weapon_equip_types(registry);
}

}  // namespace game
