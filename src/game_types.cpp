#include "game_types.h"

#include <algorithm>

#include "enemies/enemy_types.h"
#include "engine/anim/animation_system.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/audio_types.h"
#include "engine/core/type_registry.h"
#include "engine/input/input_system.h"
#include "engine/physics/physics_system.h"
#include "engine/physics/physics_types.h"
#include "engine/render/render_system.h"
#include "engine/render/render_types.h"
#include "engine/render/screen.h"
#include "engine/ui/ui_system.h"
#include "level/ingame_gui.h"
#include "localisation/localisation_types.h"
#include "menus/menu_types.h"
#include "player/player_types.h"
#include "progress/game_data.h"
#include "promo/promo_types.h"
#include "units/damage_object.h"
#include "units/game_settings.h"
#include "units/health_system.h"
#include "units/sound_types.h"
#include "units/unit_animator.h"
#include "units/unit_state.h"
#include "world/world_types.h"

namespace game {

void register_game_types(engine::TypeRegistry& registry) {
  engine::register_physics_types(registry);
  engine::register_anim_types(registry);
  engine::register_render_types(registry);
  engine::register_audio_types(registry);
  register_unit_state_types(registry);
  register_damage_types(registry);
  register_settings_types(registry);
  register_unit_animator_types(registry);
  register_health_types(registry);
  register_sound_types(registry);
  register_player_types(registry);
  register_enemy_types(registry);
  register_level_types(registry);
  register_localisation_types(registry);
  register_menu_types(registry);
  engine::register_ui_types(registry);
  register_world_types(registry);
  register_progress_types(registry);
  register_promo_types(registry);
}

void install_game_systems(engine::Engine& engine, const GameSystemsOptions& options) {
  engine::install_physics(engine);
  engine::install_animation(engine);
  engine::RenderOptions render;
  render.windowed = options.windowed;
  render.full_screen = options.full_screen;
  if (options.window_width > 0 && options.window_height > 0) {
    render.width = options.window_width;
    render.height = options.window_height;
  }
  // Smaller than this, the menus' buttons crowd off the screen; a smaller size asked for at
  // start (a phone's shape held upright) is the one exception.
  render.min_width = std::min(960, render.width);
  render.min_height = std::min(540, render.height);
  const bool windowed = engine::install_render(engine, render).has_window();
  engine::InputOptions input;
  input.use_desktop = windowed;
  input.script = options.input_script;
  engine::install_input(engine, input);
  engine::AudioOptions audio;
  audio.use_device = windowed;
  engine::install_audio(engine, audio);
  // The UI takes the touches the input layer reads and is drawn by the renderer, which keeps
  // its screen size in step with the window.
  const engine::Screen& screen = engine::Screen::of(engine);
  engine::UiOptions ui;
  ui.screen_size = {static_cast<float>(screen.width()), static_cast<float>(screen.height())};
  // Every scene comes in from black, so no screen ever snaps to the next.
  ui.scene_fade_seconds = 0.35;
  engine::install_ui(engine, ui);
}

}  // namespace game
