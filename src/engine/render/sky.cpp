/*
 * Describes the sky's fields to content and keeps enabled skies listed, so that one of them can be
 * picked as the main sky.
 */
#include "engine/render/sky.h"

#include "engine/render/render_world.h"

namespace engine {

void Sky::bind(TypeBuilder<Sky>& type) {
  type.field("zenith_color", &Sky::zenith_color)
      .field("horizon_color", &Sky::horizon_color)
      .field("ground_color", &Sky::ground_color, "below the horizon")
      .field("sun_size", &Sky::sun_size, "0: no sun glow")
      .field("fog_density", &Sky::fog_density, "distance haze towards the horizon colour");
}

Sky* Sky::main(Engine& engine) {
  const auto& skies = RenderWorld::of(engine).skies.items();
  // The sky enabled first wins; when it is disabled, the next in enable order takes over.
  return skies.empty() ? nullptr : skies.front();
}

void Sky::on_enable() {
  RenderWorld::of(engine()).skies.add(this);
}
void Sky::on_disable() {
  RenderWorld::of(engine()).skies.remove(this);
}

}  // namespace engine
