#pragma once
// Input from a file, for tests and bots: a JSON list of timed events that headless (or
// windowed) runs replay exactly.
//
//   { "events": [
//       { "frame": 3,  "type": "key_down", "key": "space" },
//       { "frame": 5,  "type": "key_up",   "key": "space" },
//       { "time": 1.5, "type": "touch_down", "finger": 1, "x": 200, "y": 100 },
//       { "frame": 9,  "type": "mouse_down", "button": 0, "x": 640, "y": 360 },
//       { "frame": 9,  "type": "gamepad_axis", "axis": "leftx", "value": -0.8 },
//       { "frame": 12, "type": "gamepad_button_down", "button": "leftshoulder" } ],
//     "frames": 900 }
//
// "frame" N is applied at the start of frame N (the first frame is 1); "time" T at the start
// of the first frame whose real time has reached T seconds. Types: key_down, key_up,
// mouse_move, mouse_down, mouse_up, touch_down, touch_move, touch_up, touch_cancel,
// gamepad_axis, gamepad_button_down, gamepad_button_up, gamepad_connected,
// gamepad_disconnected, window_focus_lost, window_focus_gained. Coordinates are screen pixels from
// the bottom left. "frames", when present, is how many frames the recorded run lasted: a replay
// runs that long.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/input_event.h"

namespace engine {

struct ScriptedEvent {
  std::optional<long long> frame;
  std::optional<double> time;
  InputEvent event;
};

class InputScript {
 public:
  // Reads a script; entries that cannot be understood are reported through `errors` (with
  // their index and the reason) and left out.
  static InputScript parse(std::string_view json_text, std::vector<std::string>& errors);

  void add(ScriptedEvent e);
  void merge(InputScript&& other);
  // Removes and returns the events due at `frame` / `real_time`, in script order. Costs the
  // number of events it returns (plus a sort of the events added since the last call), so a
  // replay of a long recording takes time in proportion to its length.
  std::vector<InputEvent> take_due(long long frame, double real_time);
  // The events not handed out yet.
  bool empty() const { return remaining_ == 0; }
  size_t size() const { return remaining_; }
  // The length of the run the script was recorded from, in frames, if it says.
  std::optional<long long> length_frames() const { return length_frames_; }
  void set_length_frames(long long frames) { length_frames_ = frames; }
  // The script as text that `parse` reads back to the same events (those not handed out yet).
  std::string to_json() const;

 private:
  // Puts the events added since the last call into the two queues, each in due order.
  void index_new_events();

  std::vector<ScriptedEvent> events_;  // in script order; handed-out events stay as shells
  std::vector<bool> taken_;            // one flag per event of events_
  // Indices into events_ in the order they fall due: by frame, and by time; a cursor each.
  std::vector<size_t> by_frame_;
  std::vector<size_t> by_time_;
  size_t next_by_frame_ = 0;
  size_t next_by_time_ = 0;
  size_t indexed_ = 0;    // events_[0, indexed_) are in the queues
  size_t remaining_ = 0;  // events not taken yet (an event with neither clock is never due)
  std::optional<long long> length_frames_;
};

}  // namespace engine
