#pragma once
// The one optional argument of a named message, a delayed call or an animation event.

#include <string>
#include <variant>

#include "engine/core/handle.h"

namespace engine {

class Value {
 public:
  Value() = default;
  Value(bool v) : v_(v) {}                        // NOLINT
  Value(int v) : v_(v) {}                         // NOLINT
  Value(float v) : v_(v) {}                       // NOLINT
  Value(double v) : v_(static_cast<float>(v)) {}  // NOLINT
  Value(const char* v) : v_(std::string(v)) {}    // NOLINT
  Value(std::string v) : v_(std::move(v)) {}      // NOLINT
  Value(ObjectRef v) : v_(v) {}                   // NOLINT
  Value(SceneObject* v) : v_(ObjectRef(v)) {}     // NOLINT
  Value(SceneObject& v) : v_(ObjectRef(&v)) {}    // NOLINT

  bool is_empty() const { return std::holds_alternative<std::monostate>(v_); }
  bool is_bool() const { return std::holds_alternative<bool>(v_); }
  bool is_int() const { return std::holds_alternative<int>(v_); }
  bool is_float() const { return std::holds_alternative<float>(v_); }
  bool is_string() const { return std::holds_alternative<std::string>(v_); }
  bool is_object() const { return std::holds_alternative<ObjectRef>(v_); }

  bool as_bool() const { return is_bool() ? std::get<bool>(v_) : false; }
  int as_int() const { return is_int() ? std::get<int>(v_) : 0; }
  // Ints widen to floats; nothing else converts.
  float as_float() const {
    return is_float() ? std::get<float>(v_)
                      : (is_int() ? static_cast<float>(std::get<int>(v_)) : 0);
  }
  const std::string& as_string() const;
  ObjectRef as_object() const { return is_object() ? std::get<ObjectRef>(v_) : ObjectRef{}; }

  const char* kind_name() const;
  std::string to_string() const;

 private:
  std::variant<std::monostate, bool, int, float, std::string, ObjectRef> v_;
};

}  // namespace engine
