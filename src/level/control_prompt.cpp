#include "level/control_prompt.h"

#include <cctype>

#include "engine/core/engine.h"
#include "engine/ui/ui_text.h"
#include "player/input_bindings.h"
#include "player/input_manager.h"

namespace game {
namespace {

std::string Upper(std::string s) {
  for (char& c : s)
    c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

// The first of the comma-separated keys: a prompt names one.
std::string FirstOf(const std::string& keys) {
  return keys.substr(0, keys.find(','));
}

}  // namespace

void ControlPrompt::bind(engine::TypeBuilder<ControlPrompt>& type) {
  type.field("action", &ControlPrompt::action, "the input action the button answers")
      .field("label", &ControlPrompt::label, "where the prompt shows");
}

std::string ControlPrompt::PadName(std::string_view button) {
  // A chord names its buttons in order: "RB+↑".
  if (const size_t plus = button.find('+'); plus != std::string_view::npos)
    return PadName(button.substr(0, plus)) + "+" + PadName(button.substr(plus + 1));
  static constexpr std::pair<std::string_view, std::string_view> kShort[] = {
      {"lefttrigger", "LT"},   {"righttrigger", "RT"}, {"leftshoulder", "LB"},
      {"rightshoulder", "RB"}, {"leftstick", "LS"},    {"rightstick", "RS"},
      {"dpup", "\u2191"},      {"dpdown", "\u2193"},   {"dpleft", "\u2190"},
      {"dpright", "\u2192"}};
  for (const auto& [name, shorter] : kShort) {
    if (name == button) return std::string(shorter);
  }
  return Upper(std::string(button));
}

void ControlPrompt::update() {
  engine::UiText* text = label.get();
  if (!text) return;
  if (!manager_) manager_ = engine().find_object_of_type<InputManager>();
  const InputManager* m = manager_.get();
  std::string prompt;
  if (m && m->inputType == INPUTTYPE::KEYBOARD) {
    prompt = Upper(FirstOf(input_bindings::KeysOf(m->keyBoardControls, action)));
  } else if (m && m->inputType == INPUTTYPE::JOYPAD) {
    prompt = PadName(FirstOf(input_bindings::KeysOf(m->joypadControls, action)));
  }
  if (text->get_text() != prompt) text->set_text(prompt);
}

void register_control_prompt_types(engine::TypeRegistry& registry) {
  registry.add<ControlPrompt>();
}

}  // namespace game
