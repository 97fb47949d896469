/*
 * Numbers names from one map shared by all threads under a mutex.
 */
#include "engine/anim/bone_name_ids.h"

#include <functional>
#include <mutex>
#include <string>
#include <unordered_map>

namespace engine {

namespace {
// Transparent hashing lets find() take a string_view without building a string.
struct Hash {
  using is_transparent = void;
  size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};
}  // namespace

uint32_t bone_name_id(std::string_view name) {
  static std::mutex guard;
  static std::unordered_map<std::string, uint32_t, Hash, std::equal_to<>> ids;
  const std::lock_guard<std::mutex> lock(guard);
  const auto it = ids.find(name);
  if (it != ids.end()) return it->second;
  // Entries are never erased, so size plus one is always unused.
  const auto id = static_cast<uint32_t>(ids.size() + 1);
  ids.emplace(std::string(name), id);
  return id;
}

}  // namespace engine
