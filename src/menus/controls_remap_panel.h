#pragma once
// ControlsRemapPanel, the settings' controls screen: every fight action with its keys and its
// gamepad button. Choosing a key or button cell waits for the next key (or gamepad button)
// and binds the action to it alone; a key another action already uses is refused and the
// screen says which action has it; Escape stops waiting; "reset" brings back the defaults of
// the InputManager template. The bindings are stored at once (see input_bindings.h) and a
// level started afterwards plays with them. While it waits for a key, the menu's own keys
// (arrows, Enter, Escape) go to it rather than to the menu.

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/type_registry.h"
#include "player/input_bindings.h"

namespace engine {
class UiText;
}

namespace game {

// One line of the screen: an action and the labels that show its bindings.
struct ControlsRow {
  static constexpr std::string_view kTypeName = "ControlsRow";
  static void bind(engine::TypeBuilder<ControlsRow>& type);

  std::string Action;
  engine::Ref<engine::UiText> key_label;
  engine::Ref<engine::UiText> pad_label;
};

class ControlsRemapPanel : public engine::Component {
 public:
  static constexpr std::string_view kTypeName = "ControlsRemapPanel";
  static void bind(engine::TypeBuilder<ControlsRemapPanel>& type);

  std::vector<ControlsRow> rows;
  engine::ObjectRef card;              // what shows while the screen is open
  engine::ObjectRef return_panel;      // the panel it was opened from (settings)
  engine::Ref<engine::UiText> status;  // prompts, conflicts

  void start() override;
  void update() override;

  void open_controls();
  void close_controls();
  void rebind_key(const std::string& action);
  void rebind_pad(const std::string& action);
  void reset_bindings();

  bool waiting() const { return waiting_; }

 private:
  void StartWaiting(input_bindings::Device device, const std::string& action);
  void StopWaiting();
  void Offer(const std::string& name);
  void Bind(const std::string& name);
  void Refresh();
  void Say(const std::string& text);
  bool LoadDefaults();

  std::vector<InputControl> keyboard_defaults_, pad_defaults_;
  bool waiting_ = false;
  input_bindings::Device device_ = input_bindings::Device::kKeyboard;
  std::string action_;
  uint64_t waiting_since_frame_ = 0;
  std::vector<std::string> pad_held_before_;
};

void register_controls_remap_panel_types(engine::TypeRegistry& registry);

}  // namespace game
