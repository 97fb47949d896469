#include "engine/platform/data_directory.h"

#include <cstdlib>

namespace engine {

namespace {
constexpr const char* kGameFolder = "streetbrawl";

std::filesystem::path absolute_from_env(const char* name) {
  const char* value = std::getenv(name);
  if (!value || !*value) return {};
  std::filesystem::path path(value);
  // The XDG rules ask to ignore relative paths: they would depend on the working folder.
  return path.is_absolute() ? path : std::filesystem::path();
}
}  // namespace

std::filesystem::path data_directory(const std::filesystem::path& chosen) {
  if (!chosen.empty()) return chosen;
  if (auto xdg = absolute_from_env("XDG_DATA_HOME"); !xdg.empty()) return xdg / kGameFolder;
  if (auto home = absolute_from_env("HOME"); !home.empty()) {
    return home / ".local" / "share" / kGameFolder;
  }
  return {};
}

}  // namespace engine
