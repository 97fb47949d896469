#include "engine/render/renderer.h"

#include "engine/render/render_world.h"

namespace engine {

void Renderer::on_enable() {
  RenderWorld::of(engine()).renderers.add(this);
}

void Renderer::on_disable() {
  visible_ = false;
  RenderWorld::of(engine()).renderers.remove(this);
}

}  // namespace engine
