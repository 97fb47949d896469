/*
 * Feeds Input once per frame from two sources, SDL events and a queued script, and can record what
 * gets applied. begin_frame resets the per-frame state, then polls the desktop, then applies the
 * script events that are due, so within a frame scripted events land after real ones. Recording
 * hangs on Input's observer and stamps each event with the current frame count.
 */
#include "engine/input/input_system.h"

#include <utility>

#include "engine/data/asset_library.h"
#include "engine/input/desktop_input.h"
#include "engine/input/input.h"

namespace engine {

struct InputSystem::Desktop {
  DesktopInput source;
};

InputSystem::InputSystem(Engine& engine, const InputOptions& options) : engine_(engine) {
  if (options.use_desktop) {
    const std::filesystem::path assets =
        engine.assets() ? engine.assets()->root() : std::filesystem::path();
    desktop_ = std::make_unique<Desktop>();
    // A desktop source that fails to start is dropped and the run goes on without it; begin_frame
    // checks the pointer.
    if (!desktop_->source.start(assets, engine.log())) desktop_.reset();
  }
  if (!options.script.empty()) {
    const auto text = read_file_text(options.script, FileKind::kScript);
    if (!text) {
      engine.log().error("input script " + options.script.string() + " cannot be read");
    } else {
      add_script_text(*text, options.script.string());
    }
  }
}

InputSystem::~InputSystem() {
  // The observer captures this object, so it must be removed before the object goes away.
  if (recording_) Input::of(engine_).set_event_observer({});
}

void InputSystem::start_recording() {
  recording_ = true;
  Input::of(engine_).set_event_observer([this](const InputEvent& e) {
    ScriptedEvent entry;
    entry.frame = static_cast<long long>(engine_.time().frame_count());
    entry.event = e;
    recorded_.add(std::move(entry));
  });
}

bool InputSystem::add_script_text(std::string_view json_text, std::string_view label) {
  std::vector<std::string> errors;
  InputScript more = InputScript::parse(json_text, errors);
  for (const auto& e : errors)
    engine_.log().error("input script " + std::string(label) + ": " + e);
  // Asked before the merge, which empties the parsed script.
  const bool any = !more.empty();
  script_.merge(std::move(more));
  return any;
}

void InputSystem::begin_frame() {
  Input& input = Input::of(engine_);
  input.begin_frame();
  if (desktop_) desktop_->source.poll(input);
  const auto frame = static_cast<long long>(engine_.time().frame_count());
  for (const InputEvent& e : script_.take_due(frame, engine_.time().real_time()))
    input.apply(e);
}

InputSystem& install_input(Engine& engine, const InputOptions& options) {
  return engine.add_system(std::make_unique<InputSystem>(engine, options));
}

}  // namespace engine
