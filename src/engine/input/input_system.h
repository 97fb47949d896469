#pragma once
// Fills Input at the start of every frame, from the desktop (SDL2 events, game controllers
// with SDL's mapping database and hot-plugging) in windowed runs, and from an input script in
// any run.

#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/engine.h"
#include "engine/input/input_script.h"

namespace engine {

struct InputOptions {
  bool use_desktop = false;      // read SDL events (windowed runs)
  std::filesystem::path script;  // a script file to replay; empty: none
};

class InputSystem final : public EngineSystem {
 public:
  InputSystem(Engine& engine, const InputOptions& options);
  ~InputSystem() override;

  // Adds the events of a script (text) to those still to come; false if nothing could be read.
  bool add_script_text(std::string_view json_text, std::string_view label = "script");
  void add_event(ScriptedEvent e) { script_.add(std::move(e)); }

  void begin_frame() override;

 private:
  struct Desktop;
  Engine& engine_;
  InputScript script_;
  std::unique_ptr<Desktop> desktop_;
};

InputSystem& install_input(Engine& engine, const InputOptions& options = {});

}  // namespace engine
