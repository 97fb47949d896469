#include "menus/menu_types.h"

#include "menus/controls_remap_panel.h"
#include "menus/fake_loading.h"
#include "menus/level_next_controller.h"
#include "menus/level_selection_locking.h"
#include "menus/main_menu_canvas.h"
#include "menus/main_menu_controller.h"
#include "menus/mission_sel_locking.h"
#include "menus/music_sound_on_off.h"
#include "menus/set_level_no.h"
#include "menus/sprite_switch.h"
#include "menus/startup_loader.h"
#include "menus/ui_pulse.h"
#include "menus/ui_slide.h"

namespace game {

void register_menu_types(engine::TypeRegistry& registry) {
  register_preloadingscene_types(registry);
  register_fake_loading_types(registry);
  register_main_menu_1_types(registry);
  register_main_menu_canvas_types(registry);
  register_set_level_no_types(registry);
  register_level_selection_locking_types(registry);
  register_level_next_controller_types(registry);
  register_mission_sel_locking_types(registry);
  register_sprite_switch_types(registry);
  register_music_sound_on_off_types(registry);
  register_ui_pulse_types(registry);
  register_ui_slide_types(registry);
  register_controls_remap_panel_types(registry);
}

}  // namespace game
