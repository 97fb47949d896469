/*
 * Parses settings files without exceptions and hands out values by key with type checks.
 * load_online_config() turns a missing or broken file into an empty object, and a ConfigReader
 * over it then leaves the caller's defaults as they are. Readers refer to the parsed document
 * rather than copy it, so the document has to stay alive while they are used.
 */
#include "engine/platform/online_config.h"

#include <limits>
#include <nlohmann/json.hpp>

#include "engine/data/asset_library.h"

namespace engine {

namespace {

// A static object, because readers keep a reference to it after the call that made them has
// returned.
const Json& empty_object() {
  static const Json kEmpty = Json::object();
  return kEmpty;
}

}  // namespace

Json load_online_config(const AssetLibrary* assets, std::string_view relative_path, Logger& log) {
  if (!assets) return Json::object();
  const auto text = read_file_text(assets->root() / relative_path, FileKind::kConfig);
  if (!text) {
    log.info(std::string(relative_path) + ": not found; using the built-in settings");
    return Json::object();
  }
  // With exceptions off, a syntax error yields a discarded value, tested below. Comments are
  // accepted in settings files.
  Json doc = Json::parse(*text, nullptr, /*allow_exceptions=*/false, /*ignore_comments=*/true);
  if (doc.is_discarded() || !doc.is_object()) {
    log.error(std::string(relative_path) + ": not a JSON object; using the built-in settings");
    return Json::object();
  }
  return doc;
}

std::optional<std::string> json_member_string(std::string_view text, size_t position,
                                              std::string& error) {
  // Ordered, so that "the second member" means the second in the document.
  const nlohmann::ordered_json doc = nlohmann::ordered_json::parse(
      text.begin(), text.end(), nullptr, /*allow_exceptions=*/false, /*ignore_comments=*/false);
  if (doc.is_discarded() || !doc.is_object()) {
    error = "not a JSON object";
    return std::nullopt;
  }
  if (doc.size() <= position) {
    // For position 1 in {"a": "x"} the error reads "has 1 members, fewer than 2".
    error = "has " + std::to_string(doc.size()) + " members, fewer than " +
            std::to_string(position + 1);
    return std::nullopt;
  }
  auto it = doc.begin();
  std::advance(it, static_cast<std::ptrdiff_t>(position));
  if (!it->is_string()) {
    error = "member '" + it.key() + "' is " + it->type_name() + ", not a string";
    return std::nullopt;
  }
  return it->get<std::string>();
}

ConfigFile::ConfigFile(const AssetLibrary* assets, std::string_view relative_path, Logger& log)
    : json_(std::make_unique<Json>(load_online_config(assets, relative_path, log))),
      label_(relative_path),
      log_(log) {}

// Defined here, where Json is a complete type, as unique_ptr needs that to delete it; the header
// may see only a forward declaration.
ConfigFile::~ConfigFile() = default;

// Anything but an object is replaced by the empty one, so lookups simply find nothing.
ConfigReader::ConfigReader(const Json& json, std::string label, Logger& log, std::string pointer)
    : json_(json.is_object() ? json : empty_object()),
      label_(std::move(label)),
      log_(log),
      pointer_(std::move(pointer)) {}

const Json* ConfigReader::find(std::string_view key) const {
  auto it = json_.find(key);
  return it == json_.end() ? nullptr : &*it;
}

// A string under load_seconds in the rewarded object gives
// "config/ads.json:/rewarded/load_seconds: expected a number; keeping the default".
void ConfigReader::wrong_type(std::string_view key, std::string_view expected) const {
  log_.error(label_ + ":" + pointer_ + "/" + std::string(key) + ": expected " +
             std::string(expected) + "; keeping the default");
}

void ConfigReader::read(std::string_view key, bool& value) const {
  if (const Json* j = find(key)) {
    if (j->is_boolean())
      value = j->get<bool>();
    else
      wrong_type(key, "true or false");
  }
}

void ConfigReader::read(std::string_view key, int& value) const {
  if (const Json* j = find(key)) {
    // A number written as 5.0 is parsed as floating point and refused here, although its value is
    // whole.
    if (j->is_number_integer() && j->get<int64_t>() >= std::numeric_limits<int>::min() &&
        j->get<int64_t>() <= std::numeric_limits<int>::max()) {
      value = j->get<int>();
    } else {
      wrong_type(key, "an integer");
    }
  }
}

void ConfigReader::read(std::string_view key, long& value) const {
  if (const Json* j = find(key)) {
    if (j->is_number_integer())
      value = j->get<long>();
    else
      wrong_type(key, "an integer");
  }
}

void ConfigReader::read(std::string_view key, size_t& value) const {
  if (const Json* j = find(key)) {
    // The parser stores 50 as unsigned and -1 as signed, so this test alone turns negative numbers
    // away.
    if (j->is_number_unsigned())
      value = j->get<size_t>();
    else
      wrong_type(key, "a non-negative integer");
  }
}

void ConfigReader::read(std::string_view key, double& value) const {
  if (const Json* j = find(key)) {
    // Whole numbers pass too: 2 is read as 2.0.
    if (j->is_number())
      value = j->get<double>();
    else
      wrong_type(key, "a number");
  }
}

void ConfigReader::read(std::string_view key, std::string& value) const {
  if (const Json* j = find(key)) {
    if (j->is_string())
      value = j->get<std::string>();
    else
      wrong_type(key, "a string");
  }
}

// An absent key is not logged, only one of the wrong type. The child refers to the document, not
// to this reader, so it may outlive a temporary parent.
ConfigReader ConfigReader::child(std::string_view key) const {
  const Json* j = find(key);
  if (j && !j->is_object()) wrong_type(key, "an object");
  return ConfigReader(j && j->is_object() ? *j : empty_object(), label_, log_,
                      pointer_ + "/" + std::string(key));
}

}  // namespace engine
