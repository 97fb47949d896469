/*
 * Indexes the scene and template files below the root once, on construction, and answers name
 * lookups from two maps afterwards, so a file added later is not found. File contents are not
 * kept. A read goes to the disk through read_file_text, which applies the size cap for the kind of
 * file.
 */
#include "engine/data/asset_library.h"

#include <fstream>

namespace engine {

namespace fs = std::filesystem;

size_t max_file_bytes(FileKind kind) {
  constexpr size_t kMiB = 1024 * 1024;
  switch (kind) {
    case FileKind::kConfig:
      return kMiB;
    case FileKind::kScript:
      return 128 * kMiB;
    case FileKind::kContent:
      break;
  }
  return 32 * kMiB;
}

std::optional<std::string> read_file_text(const fs::path& path, FileKind kind) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  // Read in slices up to one byte past the cap: a pipe or a device has no size to ask for.
  const size_t cap = max_file_bytes(kind);
  std::string text;
  char slice[64 * 1024];
  // A short last slice puts the stream in a failed state but still has a gcount above 0, so its
  // bytes are kept. A config file of exactly 1 MiB fills 16 slices, passes the size test once
  // more, reads 0 bytes and is accepted.
  while (text.size() <= cap && in.read(slice, sizeof slice).gcount() > 0)
    text.append(slice, static_cast<size_t>(in.gcount()));
  if (text.size() > cap) {
    Logger::current().error(path.string() + ": larger than the " + std::to_string(cap) +
                            " bytes such a file may have; not read");
    return std::nullopt;
  }
  return text;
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
  // The error_code overloads end the walk on a failure instead of throwing, and entries found so
  // far stay indexed.
  for (auto it = fs::recursive_directory_iterator(dir, ec); !ec && it != fs::end(it);
       it.increment(ec)) {
    if (!it->is_regular_file() || it->path().extension() != ".json") continue;
    const std::string name = it->path().stem().string();
    // emplace leaves an existing entry alone, so scenes/a/cave.json and scenes/b/cave.json share
    // the key "cave" and the one met first wins. Directory order is unspecified, so which one that
    // is may differ between machines.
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

// Sorted by name, since the map is.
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
  // Falls back to the full path, so a message still names the file.
  return ec || rel.empty() ? absolute.string() : rel.string();
}

}  // namespace engine
