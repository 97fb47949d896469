/*
 * Keeps a label showing the key or button bound to an action. Each frame update() looks up the
 * input manager if it has none, asks Prompt() for the text and sets it on the label only when it
 * differs. Prompt() chooses the bindings by device, takes the first key and shortens or
 * capitalises it, then caches the result with everything it depended on.
 */
#include "level/control_prompt.h"

#include <cctype>

#include "engine/core/engine.h"
#include "engine/ui/ui_text.h"
#include "player/input_bindings.h"
#include "player/input_manager.h"

namespace game {
namespace {

std::string Upper(std::string s) {
  // toupper is undefined for negative values other than EOF, hence the cast through unsigned char.
  for (char& c : s)
    c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

// The first of the comma-separated keys: a prompt names one.
std::string FirstOf(const std::string& keys) {
  // Without a comma, find returns npos and substr takes the whole string.
  return keys.substr(0, keys.find(','));
}

}  // namespace

void ControlPrompt::bind(engine::TypeBuilder<ControlPrompt>& type) {
  type.field("action", &ControlPrompt::action, "the input action the button answers")
      .field("label", &ControlPrompt::label, "where the prompt shows");
}

// A chord is split at its first '+' and each side is named by recursion: "rightshoulder+dpup"
// gives "RB+↑". A name outside the table is capitalised, so "a" gives "A".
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

const std::string& ControlPrompt::Prompt(const InputManager* m) {
  // No manager counts as a touch screen, which leaves the prompt empty. It also means `m` is not
  // null in the keyboard and joypad branches below.
  const INPUTTYPE type = m ? m->inputType : INPUTTYPE::TOUCHSCREEN;
  const uint64_t revision = m ? m->BindingsRevision() : 0;
  // The prompt follows from the manager's device and bindings and the action alone: built
  // again only when one of them changed, so that a rebinding shows in the next frame.
  const bool same = cached_.valid && cached_.manager == manager_ && cached_.type == type &&
                    cached_.revision == revision && cached_.action == action;
  if (same) return cached_.prompt;
  std::string prompt;
  if (type == INPUTTYPE::KEYBOARD) {
    prompt = Upper(FirstOf(input_bindings::KeysOf(m->keyBoardControls(), action)));
  } else if (type == INPUTTYPE::JOYPAD) {
    prompt = PadName(FirstOf(input_bindings::KeysOf(m->joypadControls(), action)));
  }
  // The returned reference points into cached_, so its text changes with the next rebuild.
  cached_ = {true, manager_, type, revision, action, std::move(prompt)};
  return cached_.prompt;
}

void ControlPrompt::update() {
  engine::UiText* text = label.get();
  if (!text) return;
  const InputManager* m = manager_.get();
  // Searched for again each frame until a manager turns up.
  if (!m) {
    manager_ = engine().find_object_of_type<InputManager>();
    m = manager_.get();
  }
  const std::string& prompt = Prompt(m);
  if (text->get_text() != prompt) text->set_text(prompt);
}

void register_control_prompt_types(engine::TypeRegistry& registry) {
  registry.add<ControlPrompt>();
}

}  // namespace game
