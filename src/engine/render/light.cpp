/*
 * Enabled lights keep themselves listed in the engine's render world, and main() takes the front
 * one, or null when none is enabled. The list holds raw pointers, so on_disable must undo what
 * on_enable added.
 */
#include "engine/render/light.h"

#include "engine/core/scene_object.h"
#include "engine/render/render_world.h"

namespace engine {

void Light::bind(TypeBuilder<Light>& type) {
  type.field("color", &Light::color)
      .field("intensity", &Light::intensity)
      .field("ambient", &Light::ambient, "light that reaches every side");
}

Light* Light::main(Engine& engine) {
  const auto& lights = RenderWorld::of(engine).lights.items();
  return lights.empty() ? nullptr : lights.front();
}

Vec3 Light::direction() const {
  return object().forward();
}

void Light::on_enable() {
  RenderWorld::of(engine()).lights.add(this);
}
void Light::on_disable() {
  RenderWorld::of(engine()).lights.remove(this);
}

}  // namespace engine
