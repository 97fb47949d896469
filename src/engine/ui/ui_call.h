#pragma once
// A handler bound in a scene file: a named operation sent to a target object, like a named
// message, with an optional fixed argument or the widget's own value:
//   { "target": {"ref": "#menu"}, "operation": "open_panel",
//     "argument": "String", "string_value": "settings" }
// argument: None, Bool, Int, Float, String, Object, or Value (the slider's or scroll bar's new
// value as a float).

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/type_registry.h"
#include "engine/core/value.h"

namespace engine {

enum class UiCallArgument { kNone, kBool, kInt, kFloat, kString, kObject, kValue };

struct UiCall {
  static constexpr std::string_view kTypeName = "UiCall";
  static void bind(TypeBuilder<UiCall>& type);

  ObjectRef target;
  std::string operation;
  UiCallArgument argument = UiCallArgument::kNone;
  bool bool_value = false;
  int int_value = 0;
  float float_value = 0;
  std::string string_value;
  ObjectRef object_value;

  Value argument_value(const Value& widget_value) const;
};

// Calls each handler in order. `widget` names the caller in log lines; a handler whose target is
// gone or has no such operation is logged once, an inactive target receives nothing.
void invoke_ui_calls(const std::vector<UiCall>& calls, const Component& widget,
                     std::string_view list_name, const Value& widget_value = {});

}  // namespace engine
