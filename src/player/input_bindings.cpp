/*
 * Lays stored key choices over a list of default controls. Apply builds the effective list, Rebind
 * checks a new key against that list before storing it, and Reset deletes the entries so that the
 * defaults come through again. A list built earlier does not change when a binding is stored;
 * Apply has to run again.
 */
#include "player/input_bindings.h"

#include <algorithm>
#include <set>

#include "engine/platform/preferences.h"

namespace game::input_bindings {
namespace {

std::vector<std::string> SplitKeys(std::string_view text) {
  std::vector<std::string> out;
  size_t start = 0;
  // Empty parts are dropped: "a,,b," gives a and b, and an empty text gives no keys.
  while (start <= text.size()) {
    const size_t comma = text.find(',', start);
    const std::string_view part = text.substr(
        start, comma == std::string_view::npos ? std::string_view::npos : comma - start);
    if (!part.empty()) out.emplace_back(part);
    if (comma == std::string_view::npos) break;
    start = comma + 1;
  }
  return out;
}

INPUTTYPE TypeOf(Device device) {
  return device == Device::kKeyboard ? INPUTTYPE::KEYBOARD : INPUTTYPE::JOYPAD;
}

}  // namespace

std::string PrefKey(Device device, std::string_view action) {
  return std::string(device == Device::kKeyboard ? "bind_keys_" : "bind_pad_") +
         std::string(action);
}

std::vector<InputControl> Apply(const engine::Preferences& prefs, Device device,
                                const std::vector<InputControl>& defaults) {
  std::vector<InputControl> out;
  std::set<std::string> rebound;
  for (const InputControl& c : defaults) {
    const std::string key = PrefKey(device, c.Action);
    if (!prefs.has_key(key)) {
      out.push_back(c);
      continue;
    }
    // An action with two default keys comes up twice; the first puts in all its stored keys, and
    // the second would add them again.
    if (!rebound.insert(c.Action).second) continue;  // its stored keys are in already
    for (const std::string& k : SplitKeys(prefs.get_string(key)))
      out.push_back({c.Action, TypeOf(device), k});
  }
  return out;
}

std::optional<std::string> ConflictFor(const std::vector<InputControl>& controls,
                                       std::string_view action, std::string_view key) {
  for (const InputControl& c : controls) {
    // Keys are compared as whole text, so a chord such as "lb+x" does not clash with "x" alone.
    if (c.key == key && c.Action != action) return c.Action;
  }
  return std::nullopt;
}

RebindResult Rebind(engine::Preferences& prefs, Device device,
                    const std::vector<InputControl>& defaults, std::string_view action,
                    std::string_view key) {
  // Checking the effective list rather than the defaults frees a default key once its action has
  // moved to another.
  const std::vector<InputControl> current = Apply(prefs, device, defaults);
  if (auto other = ConflictFor(current, action, key)) return {false, *other};
  prefs.set_string(PrefKey(device, action), std::string(key));
  return {true, {}};
}

void Reset(engine::Preferences& prefs, const std::vector<InputControl>& keyboard_defaults,
           const std::vector<InputControl>& pad_defaults) {
  for (const InputControl& c : keyboard_defaults)
    prefs.delete_key(PrefKey(Device::kKeyboard, c.Action));
  for (const InputControl& c : pad_defaults)
    prefs.delete_key(PrefKey(Device::kGamepad, c.Action));
}

std::string KeysOf(const std::vector<InputControl>& controls, std::string_view action) {
  std::string out;
  for (const InputControl& c : controls) {
    if (c.Action != action) continue;
    if (!out.empty()) out += ", ";
    // This text is for display only: SplitKeys would keep the space after the comma as part of the
    // key.
    out += c.key;
  }
  return out;
}

}  // namespace game::input_bindings
