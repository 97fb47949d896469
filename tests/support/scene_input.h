#pragma once
// What a scenario test does to a running scene as a player would: objects found by their path
// from a root ("HUD/PausePanel/Card"), shown or not, and keys, gamepad buttons and touches
// queued through the input system for the next frames, as a replay or the bot sends them.

#include <string>

#include "engine/core/math.h"

namespace engine {
class Engine;
class SceneObject;
}  // namespace engine

namespace testing_support {

// The object at `path` under a root of that name, shown or not; nullptr if there is none.
engine::SceneObject* FindPath(engine::Engine& engine, const std::string& path);
// The middle of a widget on screen.
engine::Vec2 WidgetCentre(const engine::SceneObject& widget);

// Down on the next frame, up `hold_frames` later. The caller steps the frames.
void QueueKey(engine::Engine& engine, const std::string& key, int hold_frames = 1);
void QueuePadButton(engine::Engine& engine, const std::string& button, int hold_frames = 1);
void QueueTouch(engine::Engine& engine, engine::Vec2 at, int finger = 1, int hold_frames = 2);
// A finger down at `from` on the next frame, moved to `to` in `moves` even steps (a frame each)
// and, unless `release` is false, lifted there `hold_frames` frames after the last move.
void QueueDrag(engine::Engine& engine, engine::Vec2 from, engine::Vec2 to, int finger = 1,
               int moves = 4, int hold_frames = 1, bool release = true);
// Moves finger `finger` (down already) to `at` on the next frame, or lifts it there.
void QueueTouchMove(engine::Engine& engine, engine::Vec2 at, int finger = 1);
void QueueTouchUp(engine::Engine& engine, engine::Vec2 at, int finger = 1);
// A gamepad plugged in on the next frame.
void QueuePadConnected(engine::Engine& engine);

// A key tapped as a player taps it, and the frames that read it.
void TapKey(engine::Engine& engine, const std::string& key);
// The name of the button the keys' focus is on; "" when none is.
std::string FocusedName(engine::Engine& engine);
// Tab round the reachable buttons until the one named `name` holds the focus; false when a
// long round never reaches it.
bool TabTo(engine::Engine& engine, const std::string& name);

}  // namespace testing_support
