#pragma once

#include <string>

namespace engine {
class Engine;
class TypeRegistry;
}  // namespace engine

namespace game {

// Registers every component, struct and enum of the game (and of the engine layers it uses).
void register_game_types(engine::TypeRegistry& registry);

struct GameSystemsOptions {
  bool windowed = false;     // open a window, a sound device and read the desktop's input
  std::string input_script;  // timed input events to replay (tests, bots); empty: none
  bool full_screen = false;  // windowed runs: open full screen
  int window_width = 0;      // windowed runs: the window's size; 0: the renderer's default
  int window_height = 0;
};

// Plugs the engine services the game runs on into a fresh engine: physics, animation,
// rendering, input, audio and the UI (headless unless windowed: visibility, scripted input,
// clip timing, UI layout, pointer delivery and draw lists still work). The app and the game's
// own tests call it.
void install_game_systems(engine::Engine& engine, const GameSystemsOptions& options = {});

}  // namespace game
