#pragma once
// A key -> int store seen through two functions, so that a service can keep a few integers
// (consent choices) in whatever the game persists them with: bind it to the preferences, or use
// the in-memory store where nothing needs to outlive the process (tests, tools).

#include <functional>
#include <string_view>

namespace engine {

struct IntStore {
  std::function<int(std::string_view key, int fallback)> get;
  std::function<void(std::string_view key, int value)> set;

  // A store that lives as long as the copies of the returned value.
  static IntStore in_memory();
};

}  // namespace engine
