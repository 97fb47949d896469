/*
 * Gathers the registration of the menu components behind one function, so that start-up code needs
 * to know only register_menu_types. Each included header contributes one call, and each call hands
 * the same registry on. A new menu component needs both its include and its line in the list; with
 * the include alone it compiles but never reaches the registry.
 */
#include "menus/menu_types.h"

#include "menus/controls_remap_panel.h"
#include "menus/fake_loading.h"
#include "menus/header_panel.h"
#include "menus/level_next_controller.h"
#include "menus/level_selection_locking.h"
#include "menus/scroll_rect_snap_vertical.h"
#include "menus/main_menu_canvas.h"
#include "menus/main_menu_controller.h"
#include "menus/mission_sel_locking.h"
#include "menus/music_sound_on_off.h"
#include "menus/music_volume_control.h"
#include "menus/popup_scaling.h"
#include "menus/rate_us_check.h"
#include "menus/rate_us_panel.h"
#include "menus/set_level_no.h"
#include "menus/share_game.h"
#include "menus/slider_step_buttons.h"
#include "menus/sprite_switch.h"
#include "menus/startup_loader.h"
#include "menus/ui_pulse.h"
#include "menus/ui_slide.h"
#include "menus/voice_over_player.h"
#include "menus/volume_holder.h"

namespace game {

// Function names do not always follow the header names: no header here is called preloadingscene
// or slider_btn, for example. Search for the function itself when tracing an entry to its
// component.
void register_menu_types(engine::TypeRegistry& registry) {
  register_preloadingscene_types(registry);
  register_fake_loading_types(registry);
  register_main_menu_1_types(registry);
  register_main_menu_canvas_types(registry);
  register_set_level_no_types(registry);
  register_level_selection_locking_types(registry);
  register_level_next_controller_types(registry);
  register_scroll_rect_snap_types(registry);
  register_mission_sel_locking_types(registry);
  register_sprite_switch_types(registry);
  register_music_sound_on_off_types(registry);
  register_ui_pulse_types(registry);
  register_ui_slide_types(registry);
  register_controls_remap_panel_types(registry);
  register_volume_control_types(registry);
  register_slider_btn_types(registry);
  register_volume_holder_types(registry);
  register_voice_over_player_types(registry);
  register_rate_us_check_types(registry);
  register_rate_us_panel_types(registry);
  register_share_types(registry);
  register_popup_scaling_types(registry);
  register_header_panel_types(registry);
}

}  // namespace game
