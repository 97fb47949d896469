/*
 * Gives each engine its own lists of active render components.
 */
#include "engine/render/render_world.h"

#include "engine/core/engine.h"

namespace engine {

RenderWorld& RenderWorld::of(Engine& engine) {
  return engine.statics<RenderWorld>();
}

}  // namespace engine
