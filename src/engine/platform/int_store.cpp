/*
 * Keeps integers in one map that both functions of the store share.
 */
#include "engine/platform/int_store.h"

#include <map>
#include <memory>
#include <string>

namespace engine {

IntStore IntStore::in_memory() {
  // std::less<> lets find() take a string_view without building a std::string.
  auto values = std::make_shared<std::map<std::string, int, std::less<>>>();
  return IntStore{
      [values](std::string_view key, int fallback) {
        auto it = values->find(key);
        return it == values->end() ? fallback : it->second;
      },
      [values](std::string_view key, int value) { (*values)[std::string(key)] = value; },
  };
}

}  // namespace engine
