#pragma once
// ControlPrompt, a small label on a HUD button that names the key or gamepad button pressing it,
// for the device the player used last: the key (with the player's own bindings) while the
// keyboard plays, the pad button while a gamepad does, nothing on a touch screen.

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/type_registry.h"
#include "player/input_manager.h"

namespace engine {
class UiText;
}

namespace game {

class ControlPrompt : public engine::Component {
 public:
  static constexpr std::string_view kTypeName = "ControlPrompt";
  static void bind(engine::TypeBuilder<ControlPrompt>& type);

  std::string action;                 // the input action the button answers
  engine::Ref<engine::UiText> label;  // where the prompt shows

  void update() override;

  // How a prompt names a gamepad button ("LT" for the left trigger).
  static std::string PadName(std::string_view button);

 private:
  // The text for the device `m` plays with now (`m` is manager_'s).
  const std::string& Prompt(const InputManager* m);

  engine::Ref<InputManager> manager_;
  // The prompt last built and what it was built from.
  struct Built {
    bool valid = false;
    engine::Ref<InputManager> manager;
    INPUTTYPE type = INPUTTYPE::TOUCHSCREEN;
    uint64_t revision = 0;
    std::string action;
    std::string prompt;
  };
  Built cached_;
};

void register_control_prompt_types(engine::TypeRegistry& registry);

}  // namespace game
