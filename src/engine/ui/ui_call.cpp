/*
 * Delivers operations bound in a scene to their target objects. For each call, the argument kind
 * selects one stored field, or the widget's own value, as what is sent along. A call that cannot
 * be delivered is skipped and the ones after it still run.
 */
#include "engine/ui/ui_call.h"

#include "engine/core/engine.h"

namespace engine {

void UiCall::bind(TypeBuilder<UiCall>& type) {
  type.field("target", &UiCall::target, "the object whose components receive the call")
      .field("operation", &UiCall::operation, "a registered operation name")
      .field("argument", &UiCall::argument, "None, Bool, Int, Float, String, Object or Value")
      .field("bool_value", &UiCall::bool_value)
      .field("int_value", &UiCall::int_value)
      .field("float_value", &UiCall::float_value)
      .field("string_value", &UiCall::string_value)
      .field("object_value", &UiCall::object_value);
}

Value UiCall::argument_value(const Value& widget_value) const {
  switch (argument) {
    case UiCallArgument::kNone:
      return {};
    case UiCallArgument::kBool:
      return bool_value;
    case UiCallArgument::kInt:
      return int_value;
    case UiCallArgument::kFloat:
      return float_value;
    case UiCallArgument::kString:
      return string_value;
    case UiCallArgument::kObject:
      return object_value;
    case UiCallArgument::kValue:
      return widget_value;
  }
  // Reached only when the argument kind is outside the enum; the call then carries an empty value,
  // as with kNone.
  return {};
}

void invoke_ui_calls(const std::vector<UiCall>& calls, const Component& widget,
                     std::string_view list_name, const Value& widget_value) {
  // A handler may change the list (or destroy the widget): work on a copy.
  const std::vector<UiCall> copy = calls;
  Logger& log = widget.engine().log();
  // Built before the first handler runs, because a handler may destroy the widget; the loop does
  // not touch the widget again.
  const std::string where = std::string(widget.type_name()) + " on '" + widget.object().path() +
                            "', " + std::string(list_name);
  for (const UiCall& call : copy) {
    SceneObject* target = call.target.get();
    if (!target) {
      log.once(LogLevel::kWarning, where + ": '" + call.operation + "' has no target");
      continue;
    }
    // Checked before sending, so that an inactive target is not reported as lacking the operation.
    if (!target->active_in_hierarchy()) continue;
    if (target->send_message(call.operation, call.argument_value(widget_value)) == 0) {
      log.once(LogLevel::kWarning, where + ": no component of '" + target->path() +
                                       "' has an operation '" + call.operation + "'");
    }
  }
}

}  // namespace engine
