/*
 * Turns a player's actions into scripted events stamped with future frame numbers and hands them
 * to the input system. The Queue functions return at once and nothing happens until the caller
 * steps the engine, whereas TapKey and TabTo step it themselves. Presses share one path that pairs
 * a down event with its later up event, and drags put moves between the two. FindPath and
 * WidgetCentre supply the objects and screen points to aim at.
 */
#include "support/scene_input.h"

#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/input/input_system.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_navigation.h"
#include "engine/ui/ui_rect.h"

namespace testing_support {
namespace {

// One past the current count, so the event belongs to a frame that has yet to run.
long long NextFrame(engine::Engine& engine) {
  return static_cast<long long>(engine.time().frame_count()) + 1;
}

void Queue(engine::Engine& engine, long long frame, const engine::InputEvent& event) {
  engine::ScriptedEvent e;
  e.frame = frame;
  e.event = event;
  engine.system<engine::InputSystem>()->add_event(std::move(e));
}

// The up event reuses the down event with its type changed, so key, control, finger and position
// match. With the frame count at 10 and a hold of 2, down falls on frame 11 and up on 13.
void QueuePress(engine::Engine& engine, engine::InputEvent down, engine::InputEventType up_type,
                int hold_frames) {
  const long long at = NextFrame(engine);
  Queue(engine, at, down);
  down.type = up_type;
  Queue(engine, at + hold_frames, down);
}

}  // namespace

engine::SceneObject* FindPath(engine::Engine& engine, const std::string& path) {
  const size_t slash = path.find('/');
  const std::string root = path.substr(0, slash);
  for (engine::SceneObject* o : engine.root_objects()) {
    // Several roots may share a name, so a root without the rest of the path does not end the
    // search; prototypes are passed over.
    if (o->is_prototype() || o->name() != root) continue;
    engine::SceneObject* found =
        slash == std::string::npos ? o : o->find_child(path.substr(slash + 1));
    if (found) return found;
  }
  return nullptr;
}

// A widget without a UiRect gives the zero point rather than an error, so a touch aimed at it
// lands there.
engine::Vec2 WidgetCentre(const engine::SceneObject& widget) {
  const auto* rect = widget.get_component<engine::UiRect>();
  return rect ? rect->screen_rect().center() : engine::Vec2{};
}

void QueueKey(engine::Engine& engine, const std::string& key, int hold_frames) {
  engine::InputEvent e;
  e.type = engine::InputEventType::kKeyDown;
  e.key = key;
  QueuePress(engine, e, engine::InputEventType::kKeyUp, hold_frames);
}

void QueuePadButton(engine::Engine& engine, const std::string& button, int hold_frames) {
  engine::InputEvent e;
  e.type = engine::InputEventType::kGamepadButtonDown;
  e.control = button;
  QueuePress(engine, e, engine::InputEventType::kGamepadButtonUp, hold_frames);
}

void QueueTouch(engine::Engine& engine, engine::Vec2 at, int finger, int hold_frames) {
  engine::InputEvent e;
  e.type = engine::InputEventType::kTouchDown;
  e.finger = finger;
  e.position = at;
  QueuePress(engine, e, engine::InputEventType::kTouchUp, hold_frames);
}

void QueueDrag(engine::Engine& engine, engine::Vec2 from, engine::Vec2 to, int finger, int moves,
               int hold_frames, bool release) {
  const long long at = NextFrame(engine);
  engine::InputEvent e;
  e.finger = finger;
  e.type = engine::InputEventType::kTouchDown;
  e.position = from;
  Queue(engine, at, e);
  e.type = engine::InputEventType::kTouchMove;
  for (int i = 1; i <= moves; ++i) {
    // Each point is computed from the start, not the previous point, so the last is the full
    // distance: 4 moves from x 0 to 100 give 25, 50, 75 and 100.
    e.position = from + (to - from) * (static_cast<float>(i) / static_cast<float>(moves));
    Queue(engine, at + i, e);
  }
  // Without a release the finger stays down, and the caller goes on with QueueTouchMove and
  // QueueTouchUp using the same finger number.
  if (!release) return;
  e.type = engine::InputEventType::kTouchUp;
  e.position = to;
  // With the defaults the finger lifts 5 frames after it went down: 4 moves and 1 frame of hold.
  Queue(engine, at + moves + hold_frames, e);
}

void QueueTouchMove(engine::Engine& engine, engine::Vec2 at, int finger) {
  engine::InputEvent e;
  e.type = engine::InputEventType::kTouchMove;
  e.finger = finger;
  e.position = at;
  Queue(engine, NextFrame(engine), e);
}

void QueueTouchUp(engine::Engine& engine, engine::Vec2 at, int finger) {
  engine::InputEvent e;
  e.type = engine::InputEventType::kTouchUp;
  e.finger = finger;
  e.position = at;
  Queue(engine, NextFrame(engine), e);
}

void QueuePadConnected(engine::Engine& engine) {
  engine::InputEvent e;
  e.type = engine::InputEventType::kGamepadConnected;
  Queue(engine, NextFrame(engine), e);
}

void TapKey(engine::Engine& engine, const std::string& key) {
  QueueKey(engine, key);
  // The first frame takes the key down, the second the key up, and the third lets the result
  // settle.
  engine.run_frames(3);
}

std::string FocusedName(engine::Engine& engine) {
  const engine::UiButton* b = engine.system<engine::UiNavigation>()->focused();
  return b ? b->object().name() : "";
}

bool TabTo(engine::Engine& engine, const std::string& name) {
  // The focus is checked before each tap, so a button that already holds it costs no frames; the
  // limit of 60 taps, 180 frames, keeps an unreachable name from looping forever.
  for (int i = 0; i < 60 && FocusedName(engine) != name; ++i)
    TapKey(engine, "tab");
  return FocusedName(engine) == name;
}

}  // namespace testing_support
