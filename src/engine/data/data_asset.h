#pragma once
// Data assets: plain records of a registered struct type, authored as JSON objects of its fields
// in assets/data/NAME.json and loaded by name ("GameSettings"). A missing asset is reported by
// the caller's choice (nullopt); a broken one is logged with file, JSON pointer and reason, and
// the fields that could be read are kept on top of the type's defaults.

#include <optional>
#include <string_view>
#include <typeindex>

namespace engine {

class Engine;

// Reads assets/data/NAME.json into `out` (an instance of the registered struct `type`).
// Returns false when there is no such asset.
bool load_data_asset(Engine& engine, std::string_view name, std::type_index type, void* out);

template <class T>
std::optional<T> load_data_asset(Engine& engine, std::string_view name) {
  T value{};
  if (!load_data_asset(engine, name, typeid(T), &value)) return std::nullopt;
  return value;
}

}  // namespace engine
