#pragma once
// SceneShapeWatch tells a component whether the scene's shape (Engine::hierarchy_changes:
// objects made, destroyed or re-parented, components added or removed, what is active) moved
// since it last asked. What the component found by looking through the scene (the first object
// of a type, a component on its own object) stays what the same search would find until then,
// so a search that runs every frame can run only when the shape changed.

#include <cstdint>

#include "engine/core/engine.h"

namespace engine {

class SceneShapeWatch {
 public:
  // True on the first call and whenever the shape changed since the call before.
  bool changed(const Engine& engine) {
    const uint64_t now = engine.hierarchy_changes();
    if (looked_ && now == seen_) return false;
    looked_ = true;
    seen_ = now;
    return true;
  }

 private:
  bool looked_ = false;
  uint64_t seen_ = 0;
};

}  // namespace engine
