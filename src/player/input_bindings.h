#pragma once
// The player's own key and gamepad bindings, over the defaults of the InputManager template.
// Each rebound action is stored in the preferences under "bind_keys_<Action>" (its keys, comma
// separated: the walk actions have two) or "bind_pad_<Action>" (its gamepad button); an action
// with nothing stored keeps its defaults. InputManager applies them when a level starts; the
// controls panel of the settings edits them.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "player/input_manager.h"

namespace engine {
class Preferences;
}

namespace game::input_bindings {

enum class Device { kKeyboard, kGamepad };

std::string PrefKey(Device device, std::string_view action);

// The controls of `device` with the stored bindings in place of the defaults they replace.
std::vector<InputControl> Apply(const engine::Preferences& prefs, Device device,
                                const std::vector<InputControl>& defaults);

// The action (other than `action`) that `key` already sends on `device`, if any.
std::optional<std::string> ConflictFor(const std::vector<InputControl>& controls,
                                       std::string_view action, std::string_view key);

// Binds `action` to `key` alone on `device`; refused when another action uses the key, which
// the result then names.
struct RebindResult {
  bool stored = false;
  std::string conflict;  // the action that already uses the key, when refused
};
RebindResult Rebind(engine::Preferences& prefs, Device device,
                    const std::vector<InputControl>& defaults, std::string_view action,
                    std::string_view key);

// Forgets every stored binding of the actions in `defaults`.
void Reset(engine::Preferences& prefs, const std::vector<InputControl>& keyboard_defaults,
           const std::vector<InputControl>& pad_defaults);

// The keys (or button) `action` answers to, comma separated, for a label.
std::string KeysOf(const std::vector<InputControl>& controls, std::string_view action);

}  // namespace game::input_bindings
