/*
 * Gives the text forms of a Value, and a string accessor that answers a wrong kind with an empty
 * string instead of throwing.
 */
#include "engine/core/value.h"

#include "engine/core/scene_object.h"

namespace engine {

const std::string& Value::as_string() const {
  // Static, so the reference returned for a non-string outlives the call.
  static const std::string empty;
  return is_string() ? std::get<std::string>(v_) : empty;
}

const char* Value::kind_name() const {
  if (is_bool()) return "a bool";
  if (is_int()) return "an int";
  if (is_float()) return "a float";
  if (is_string()) return "a string";
  if (is_object()) return "an object";
  return "nothing";
}

std::string Value::to_string() const {
  if (is_bool()) return as_bool() ? "true" : "false";
  if (is_int()) return std::to_string(as_int());
  if (is_float()) return std::to_string(as_float());
  if (is_string()) return as_string();
  if (is_object()) {
    // The handle can outlive its object, hence the null test.
    SceneObject* o = as_object().get();
    return o ? o->name() : "(destroyed object)";
  }
  return "";
}

}  // namespace engine
