#pragma once
// The lazy default of a persisted value: the first reader stores it when the key is missing,
// so that every later reader (and the next run) sees the same value.

#include <string_view>

#include "engine/platform/preferences.h"

namespace game {

inline int ReadIntWithDefault(engine::Preferences& prefs, std::string_view key, int fallback) {
  if (!prefs.has_key(key)) prefs.set_int(key, fallback);
  return prefs.get_int(key);
}

}  // namespace game
