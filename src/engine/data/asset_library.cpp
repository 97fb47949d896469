#include "engine/data/asset_library.h"

#include <fstream>
#include <sstream>

namespace engine {

namespace fs = std::filesystem;

std::optional<std::string> read_file_text(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

AssetLibrary::AssetLibrary(fs::path root, Logger& log) : root_(std::move(root)), log_(log) {
  std::error_code ec;
  if (!fs::is_directory(root_, ec)) {
    log_.error("assets folder '" + root_.string() + "' not found; running without content");
    return;
  }
  index("scenes", scenes_);
  index("templates", templates_);
}

void AssetLibrary::index(const std::string& folder, std::map<std::string, fs::path>& into) {
  std::error_code ec;
  const fs::path dir = root_ / folder;
  if (!fs::is_directory(dir, ec)) return;
  for (auto it = fs::recursive_directory_iterator(dir, ec); !ec && it != fs::end(it);
       it.increment(ec)) {
    if (!it->is_regular_file() || it->path().extension() != ".json") continue;
    const std::string name = it->path().stem().string();
    auto [existing, added] = into.emplace(name, it->path());
    if (!added) {
      log_.error(folder + ": two files are named '" + name +
                 "': " + display_path(existing->second) + " and " + display_path(it->path()) +
                 "; using the first");
    }
  }
}

std::optional<fs::path> AssetLibrary::find_scene(std::string_view name) const {
  auto it = scenes_.find(std::string(name));
  if (it == scenes_.end()) return std::nullopt;
  return it->second;
}

std::optional<fs::path> AssetLibrary::find_template(std::string_view name) const {
  auto it = templates_.find(std::string(name));
  if (it == templates_.end()) return std::nullopt;
  return it->second;
}

std::vector<std::string> AssetLibrary::scene_names() const {
  std::vector<std::string> out;
  for (const auto& [name, path] : scenes_)
    out.push_back(name);
  return out;
}

std::vector<std::string> AssetLibrary::template_names() const {
  std::vector<std::string> out;
  for (const auto& [name, path] : templates_)
    out.push_back(name);
  return out;
}

std::optional<std::string> AssetLibrary::read_text(const fs::path& relative) const {
  auto text = read_file_text(root_ / relative);
  if (!text) log_.error("cannot read asset '" + relative.string() + "'");
  return text;
}

std::string AssetLibrary::display_path(const fs::path& absolute) const {
  std::error_code ec;
  const fs::path rel = fs::relative(absolute, root_, ec);
  return ec || rel.empty() ? absolute.string() : rel.string();
}

}  // namespace engine
