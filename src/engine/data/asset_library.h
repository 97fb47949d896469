#pragma once
// The content folder: finds scenes and templates by name (the file name without ".json",
// anywhere below scenes/ and templates/) and reads files by their path relative to the root.

#include <cstddef>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/log.h"

namespace engine {

class AssetLibrary {
 public:
  AssetLibrary(std::filesystem::path root, Logger& log);

  const std::filesystem::path& root() const { return root_; }
  std::optional<std::filesystem::path> find_scene(std::string_view name) const;
  std::optional<std::filesystem::path> find_template(std::string_view name) const;
  std::vector<std::string> scene_names() const;
  std::vector<std::string> template_names() const;
  // The text of a file under the root; nullopt (and a logged error) when it cannot be read.
  std::optional<std::string> read_text(const std::filesystem::path& relative) const;
  // The path of `absolute` relative to the root, for messages.
  std::string display_path(const std::filesystem::path& absolute) const;

 private:
  void index(const std::string& folder, std::map<std::string, std::filesystem::path>& into);

  std::filesystem::path root_;
  Logger& log_;
  std::map<std::string, std::filesystem::path> scenes_;
  std::map<std::string, std::filesystem::path> templates_;
};

// What a file read from disk holds, for the most it may weigh: a wrong path (a device, a
// runaway recording) is refused at the cap instead of filling memory.
enum class FileKind {
  kConfig,   // assets/config/*.json and the like: 1 MiB
  kContent,  // scenes, templates, animation, language files, sounds: 32 MiB
  kScript,   // input scripts and recordings: 128 MiB
};
size_t max_file_bytes(FileKind kind);

// Reads a whole file; nullopt when it cannot be opened or is larger than its kind allows (that
// is logged with the path and the limit; the caller says what it does without the file).
std::optional<std::string> read_file_text(const std::filesystem::path& path,
                                          FileKind kind = FileKind::kContent);

}  // namespace engine
