/*
 * Turns JSON text into a list of timed input events, hands them out as their frame or time comes,
 * and writes the remaining ones back as JSON. Events keep their place in events_, in script order;
 * two queues of indices, one per clock, hold the order in which they fall due. Adding only
 * appends, and take_due sorts the new events into the queues before it advances the cursors.
 * Handed-out events are flagged in taken_, which keeps them out of to_json and merge.
 */
#include "engine/input/input_script.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstddef>
#include <limits>
#include <optional>
#include <utility>

namespace engine {

namespace {

using nlohmann::json;

// Read in both directions, by type_name when writing and by read_entry when parsing. A type
// without a row could not be parsed and would be written as key_down.
const std::pair<std::string_view, InputEventType> kTypes[] = {
    {"key_down", InputEventType::kKeyDown},
    {"key_up", InputEventType::kKeyUp},
    {"mouse_move", InputEventType::kMouseMove},
    {"mouse_down", InputEventType::kMouseDown},
    {"mouse_up", InputEventType::kMouseUp},
    {"touch_down", InputEventType::kTouchDown},
    {"touch_move", InputEventType::kTouchMove},
    {"touch_up", InputEventType::kTouchUp},
    {"touch_cancel", InputEventType::kTouchCancel},
    {"gamepad_axis", InputEventType::kGamepadAxis},
    {"gamepad_button_down", InputEventType::kGamepadButtonDown},
    {"gamepad_button_up", InputEventType::kGamepadButtonUp},
    {"gamepad_connected", InputEventType::kGamepadConnected},
    {"gamepad_disconnected", InputEventType::kGamepadDisconnected},
    {"window_focus_lost", InputEventType::kWindowFocusLost},
    {"window_focus_gained", InputEventType::kWindowFocusGained},
};

std::string_view type_name(InputEventType type) {
  for (const auto& [name, kind] : kTypes) {
    if (kind == type) return name;
  }
  return "key_down";
}

// Writes only the fields the event's type uses. Cases that break go on to the coordinates at the
// end; cases that return have none.
json write_entry(const ScriptedEvent& s) {
  json j;
  if (s.frame) {
    j["frame"] = *s.frame;
  } else {
    j["time"] = s.time.value_or(0.0);
  }
  const InputEvent& e = s.event;
  j["type"] = type_name(e.type);
  switch (e.type) {
    case InputEventType::kKeyDown:
    case InputEventType::kKeyUp:
      j["key"] = e.key;
      return j;
    case InputEventType::kMouseDown:
    case InputEventType::kMouseUp:
      j["button"] = e.button;
      break;
    case InputEventType::kMouseMove:
      break;
    case InputEventType::kTouchDown:
    case InputEventType::kTouchMove:
    case InputEventType::kTouchUp:
    case InputEventType::kTouchCancel:
      j["finger"] = e.finger;
      break;
    case InputEventType::kGamepadAxis:
      j["axis"] = e.control;
      j["value"] = e.value;
      return j;
    case InputEventType::kGamepadButtonDown:
    case InputEventType::kGamepadButtonUp:
      j["button"] = e.control;
      return j;
    default:
      return j;
  }
  j["x"] = e.position.x;
  j["y"] = e.position.y;
  return j;
}

// Reads one entry; an empty string on success, else the reason.
std::string read_entry(const json& j, ScriptedEvent& out) {
  if (!j.is_object()) return "an event is an object";
  // When both clocks are given, the frame wins and the time is not even checked.
  if (j.contains("frame")) {
    if (!j["frame"].is_number_integer()) return "\"frame\" must be a whole number";
    out.frame = j["frame"].get<long long>();
  } else if (j.contains("time")) {
    if (!j["time"].is_number()) return "\"time\" must be a number of seconds";
    out.time = j["time"].get<double>();
  } else {
    return "needs \"frame\" or \"time\"";
  }
  if (!j.contains("type") || !j["type"].is_string()) return "needs a \"type\"";
  const std::string type = j["type"].get<std::string>();
  bool known = false;
  for (const auto& [name, kind] : kTypes) {
    if (name == type) out.event.type = kind, known = true;
  }
  if (!known) return "unknown type '" + type + "'";
  InputEvent& e = out.event;
  // A number is read only when it fits the field: casting one that does not is undefined.
  std::string out_of_range;
  // A missing or non-numeric field gives nothing and the caller uses its default; a number outside
  // the range also sets out_of_range, which rejects the entry at the end. So a finger of
  // 3000000000 is an error, while a missing finger is 0.
  auto in_range = [&](const char* key, double lowest, double highest) -> std::optional<double> {
    if (!j.contains(key) || !j[key].is_number()) return std::nullopt;
    const double v = j[key].get<double>();
    if (v >= lowest && v <= highest) return v;
    out_of_range = "\"" + std::string(key) + "\" is out of range";
    return std::nullopt;
  };
  auto number = [&](const char* key, float fallback) {
    constexpr double kMax = std::numeric_limits<float>::max();
    return static_cast<float>(in_range(key, -kMax, kMax).value_or(fallback));
  };
  auto whole = [&](const char* key) {
    return static_cast<int>(
        in_range(key, std::numeric_limits<int>::min(), std::numeric_limits<int>::max())
            .value_or(0));
  };
  auto text = [&](const char* key) {
    return j.contains(key) && j[key].is_string() ? j[key].get<std::string>() : std::string();
  };
  e.position = {number("x", 0), number("y", 0)};
  e.finger = whole("finger");
  e.value = number("value", 0);
  switch (e.type) {
    case InputEventType::kKeyDown:
    case InputEventType::kKeyUp:
      e.key = text("key");
      if (e.key.empty()) return "needs a \"key\" name";
      break;
    case InputEventType::kMouseDown:
    case InputEventType::kMouseUp:
      e.button = whole("button");
      break;
    case InputEventType::kGamepadAxis:
      e.control = text("axis");
      if (e.control.empty()) return "needs an \"axis\" name";
      break;
    case InputEventType::kGamepadButtonDown:
    case InputEventType::kGamepadButtonUp:
      e.control = text("button");
      if (e.control.empty()) return "needs a \"button\" name";
      break;
    default:
      break;
  }
  return out_of_range;
}

}  // namespace

InputScript InputScript::parse(std::string_view json_text, std::vector<std::string>& errors) {
  InputScript script;
  // No callback, no exceptions, and comments in the text are ignored; a syntax error comes back as
  // a discarded value.
  json doc = json::parse(json_text, nullptr, false, true);
  if (doc.is_discarded()) {
    errors.push_back("not valid JSON");
    return script;
  }
  // The root may be the list itself or an object with events. An object without events stays
  // selected and fails the array check below.
  const json* list = &doc;
  if (doc.is_object() && doc.contains("events")) list = &doc["events"];
  if (doc.is_object() && doc.contains("frames")) {
    if (doc["frames"].is_number_integer() && doc["frames"].get<long long>() >= 0) {
      script.length_frames_ = doc["frames"].get<long long>();
    } else {
      errors.push_back("/frames: must be a whole number of frames");
    }
  }
  if (!list->is_array()) {
    errors.push_back("expected a list of events or {\"events\": [...]}");
    return script;
  }
  for (size_t i = 0; i < list->size(); ++i) {
    ScriptedEvent e;
    const std::string problem = read_entry((*list)[i], e);
    if (problem.empty()) {
      script.add(std::move(e));
    } else {
      // The index counts places in the list, rejected entries included, so an error after a
      // skipped entry still points at the right one.
      errors.push_back("/events/" + std::to_string(i) + ": " + problem);
    }
  }
  return script;
}

std::string InputScript::to_json() const {
  json events = json::array();
  for (size_t i = 0; i < events_.size(); ++i) {
    if (!taken_[i]) events.push_back(write_entry(events_[i]));
  }
  // One event a line: a recording stays readable and diffs line by line.
  std::string out = "{\"events\": [\n";
  for (size_t i = 0; i < events.size(); ++i)
    out += "  " + events[i].dump() + (i + 1 < events.size() ? ",\n" : "\n");
  out += "]";
  if (length_frames_) out += ",\n\"frames\": " + std::to_string(*length_frames_);
  return out + "}\n";
}

// events_ and taken_ grow together, index for index. The queues are left alone until the next
// take_due, so many adds cost one sort.
void InputScript::add(ScriptedEvent e) {
  events_.push_back(std::move(e));
  taken_.push_back(false);
  ++remaining_;
}

void InputScript::merge(InputScript&& other) {
  // Only the events the other script has not handed out yet, in its order.
  for (size_t i = 0; i < other.events_.size(); ++i) {
    if (!other.taken_[i]) add(std::move(other.events_[i]));
  }
  // The longer run wins: 600 merged with 900 gives 900. A script without a length changes nothing.
  if (other.length_frames_)
    length_frames_ = std::max(length_frames_.value_or(0), *other.length_frames_);
  // The pending events were moved out above, so the source becomes an empty script instead of
  // keeping counters and flags that no longer match.
  other = InputScript();
}

// With a queue of 4, 7, 9 and its cursor at 1, entry 4 is dropped, the cursor returns to 0, new
// indices are appended after 7, 9 and the whole is sorted by due moment.
void InputScript::index_new_events() {
  if (indexed_ == events_.size()) return;
  // The not-yet-due part of each queue, plus the new events, sorted again. Stable sorts keep
  // script order among events due at the same moment.
  auto refill = [&](std::vector<size_t>& queue, size_t& next, auto has, auto key) {
    queue.erase(queue.begin(), queue.begin() + static_cast<ptrdiff_t>(next));
    next = 0;
    for (size_t i = indexed_; i < events_.size(); ++i) {
      if (has(events_[i])) queue.push_back(i);
    }
    std::stable_sort(queue.begin(), queue.end(),
                     [&](size_t a, size_t b) { return key(events_[a]) < key(events_[b]); });
  };
  // An event with both clocks goes only into the frame queue, so it is handed out once.
  refill(
      by_frame_, next_by_frame_, [](const ScriptedEvent& e) { return e.frame.has_value(); },
      [](const ScriptedEvent& e) { return *e.frame; });
  refill(
      by_time_, next_by_time_,
      [](const ScriptedEvent& e) { return !e.frame && e.time.has_value(); },
      [](const ScriptedEvent& e) { return *e.time; });
  indexed_ = events_.size();
}

std::vector<InputEvent> InputScript::take_due(long long frame, double real_time) {
  index_new_events();
  std::vector<size_t> due;
  // An event whose frame has already passed, for instance one added late, still comes out at the
  // next call.
  while (next_by_frame_ < by_frame_.size() && *events_[by_frame_[next_by_frame_]].frame <= frame)
    due.push_back(by_frame_[next_by_frame_++]);
  // The small margin absorbs rounding in the clock: 1.4999999995 already reaches an event at 1.5.
  while (next_by_time_ < by_time_.size() &&
         *events_[by_time_[next_by_time_]].time <= real_time + 1e-9)
    due.push_back(by_time_[next_by_time_++]);
  // Handed out in script order, whichever queue they came from.
  std::sort(due.begin(), due.end());
  std::vector<InputEvent> out;
  out.reserve(due.size());
  for (size_t i : due) {
    // Only the event is moved out; its slot stays, because the queues hold indices that erasing
    // would shift.
    out.push_back(std::move(events_[i].event));
    taken_[i] = true;
  }
  remaining_ -= due.size();
  return out;
}

}  // namespace engine
