/*
 * Turns JSON text into checked values for the animation loaders. Each problem passes through
 * error(), which files it under the current JSON pointer, logs it and raises a count that callers
 * compare before and after reading a part.
 */
#include "engine/anim/anim_file_reader.h"

#include <algorithm>

namespace engine {

std::optional<Json> AnimFileReader::parse(std::string_view text) {
  try {
    return Json::parse(text.begin(), text.end(), nullptr, true, /*ignore_comments=*/true);
  } catch (const Json::exception& e) {
    error(std::string("invalid JSON: ") + e.what());
    return std::nullopt;
  }
}

void AnimFileReader::check_keys(const Json& j, std::initializer_list<std::string_view> allowed) {
  if (!j.is_object()) return;
  for (const auto& [key, value] : j.items()) {
    if (key == "comment") continue;
    if (std::find(allowed.begin(), allowed.end(), key) != allowed.end()) continue;
    // The scope puts the key into the pointer while the error is recorded, so the report names the
    // key itself and not its parent.
    PointerScope at(*this, key);
    error("unknown key '" + key + "'");
  }
}

bool AnimFileReader::expect_object(const Json& j, std::string_view what) {
  if (j.is_object()) return true;
  error("expected " + std::string(what) + " (a JSON object), got " + j.type_name());
  return false;
}

void AnimFileReader::error(std::string_view reason) {
  // Counted per reader, because errors_ belongs to the caller and may already hold problems of
  // other files.
  ++failures_;
  errors_.push_back({file_, pointer(), std::string(reason)});
  log_.error(errors_.back().to_string());
}

void AnimFileReader::read_object_ref(const Json&, ObjectRef& out) {
  out = {};
  error("animation files hold no object references");
}

void AnimFileReader::read_component_ref(const Json&, ComponentRefBase& out,
                                        bool (*)(const Component&), std::type_index) {
  out = {};
  error("animation files hold no component references");
}

}  // namespace engine
