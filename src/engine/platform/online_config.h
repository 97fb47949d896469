#pragma once
// Reading the online services' settings files (assets/config/web.json, ads.json,
// analytics.json). A missing file means the defaults; a key of the wrong type is logged as
// "file:/key: reason" and keeps its default, so a broken setting never stops the game.

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/log.h"
#include "engine/data/json.h"

namespace engine {

class AssetLibrary;

// The parsed settings file, or an empty object when it is missing or broken (logged).
Json load_online_config(const AssetLibrary* assets, std::string_view relative_path, Logger& log);

// The string value of the member at `position` (from 0, in document order) of the JSON object
// in `text`, for small documents downloaded from outside services. Empty, with `error` set, when
// the text is not a JSON object, has too few members or that member is not a string.
std::optional<std::string> json_member_string(std::string_view text, size_t position,
                                              std::string& error);

class ConfigReader {
 public:
  // `json` must outlive the reader; `label` names the file in log lines.
  ConfigReader(const Json& json, std::string label, Logger& log, std::string pointer = "");

  // Each sets `value` when the key exists and holds the right type; leaves it otherwise.
  void read(std::string_view key, bool& value) const;
  void read(std::string_view key, int& value) const;
  void read(std::string_view key, long& value) const;
  void read(std::string_view key, size_t& value) const;
  void read(std::string_view key, double& value) const;
  void read(std::string_view key, std::string& value) const;
  // A reader for the object under `key`; an empty object when absent or not an object.
  ConfigReader child(std::string_view key) const;

 private:
  const Json* find(std::string_view key) const;
  void wrong_type(std::string_view key, std::string_view expected) const;

  const Json& json_;
  std::string label_;
  Logger& log_;
  std::string pointer_;  // JSON pointer of this object inside the file
};

// A settings file held for reading, for code that sees Json only by its forward declaration
// (the game's own settings files). Missing or broken: an empty object, logged.
class ConfigFile {
 public:
  ConfigFile(const AssetLibrary* assets, std::string_view relative_path, Logger& log);
  ~ConfigFile();
  ConfigFile(const ConfigFile&) = delete;
  ConfigFile& operator=(const ConfigFile&) = delete;
  ConfigReader reader() const { return ConfigReader(*json_, label_, log_); }

 private:
  std::unique_ptr<Json> json_;
  std::string label_;
  Logger& log_;
};

}  // namespace engine
