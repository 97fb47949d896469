/*
 * Fetches the UiWorld kept among the engine's statics.
 */
#include "engine/ui/ui_world.h"

#include "engine/core/engine.h"

namespace engine {

UiWorld& UiWorld::of(Engine& engine) {
  return engine.statics<UiWorld>();
}

}  // namespace engine
