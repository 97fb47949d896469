#pragma once
// Fills Input at the start of every frame, from the desktop (SDL2 events, game controllers
// with SDL's mapping database and hot-plugging) in windowed runs, and from an input script in
// any run. It can also record every event a run applies, from any source, as a script that
// replays the run: frames are numbered as scripts number them, so a headless run replays to the
// bit.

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

  // Records every event applied from now on, each at the frame it was applied in.
  void start_recording();
  bool recording() const { return recording_; }
  const InputScript& recorded() const { return recorded_; }
  // How long the runs of the scripts given to it lasted, when they were recorded.
  std::optional<long long> script_length_frames() const { return script_.length_frames(); }

  void begin_frame() override;

 private:
  struct Desktop;
  Engine& engine_;
  InputScript script_;
  InputScript recorded_;
  bool recording_ = false;
  std::unique_ptr<Desktop> desktop_;
};

InputSystem& install_input(Engine& engine, const InputOptions& options = {});

}  // namespace engine
