#pragma once
// Reading animation files (clips and controllers). Internal to the animation layer: it includes
// the JSON library, so only the anim .cpp files include it.
//
// Every problem is recorded with the file, the JSON pointer and the reason, and logged; the
// readers skip what they cannot understand and keep the rest.

#include <initializer_list>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/log.h"
#include "engine/data/content_error.h"
#include "engine/data/field_codec.h"

namespace engine {

class AnimFileReader final : public ReadContext {
 public:
  AnimFileReader(std::string file, std::vector<ContentError>& errors, Logger& log)
      : file_(std::move(file)), errors_(errors), log_(log) {}

  const std::string& file() const { return file_; }
  // How many problems were reported so far; compare counts to tell whether a part read cleanly.
  int failures() const { return failures_; }

  // The document, or nullopt (and an error) when the text is not JSON.
  std::optional<Json> parse(std::string_view text);

  // Reports keys of `j` that are not in `allowed` ("comment" is always allowed).
  void check_keys(const Json& j, std::initializer_list<std::string_view> allowed);
  // Reports and returns false unless `j` is an object.
  bool expect_object(const Json& j, std::string_view what);

  // Reads member `key` of `j` into `out` with the content field readers; a missing member is an
  // error only when required. Returns false when the member is missing or unreadable.
  template <class T>
  bool required(const Json& j, std::string_view key, T& out) {
    return read_member(j, key, out, true);
  }
  template <class T>
  bool optional(const Json& j, std::string_view key, T& out) {
    return read_member(j, key, out, false);
  }

  // ReadContext.
  void error(std::string_view reason) override;
  void read_object_ref(const Json& j, ObjectRef& out) override;
  void read_component_ref(const Json& j, ComponentRefBase& out, bool (*accepts)(const Component&),
                          std::type_index wanted) override;
  int layer_by_name(std::string_view) const override { return -1; }

 private:
  template <class T>
  bool read_member(const Json& j, std::string_view key, T& out, bool is_required) {
    const auto it = j.find(key);
    if (it == j.end()) {
      if (is_required) error("missing '" + std::string(key) + "'");
      return false;
    }
    PointerScope at(*this, key);
    return read_value(*it, out, *this);
  }

  std::string file_;
  std::vector<ContentError>& errors_;
  Logger& log_;
  int failures_ = 0;
};

}  // namespace engine
