/*
 * Copies a layout's bound colours and strengths onto the scene's main light and main sky. This
 * happens once, at start, so changing a field afterwards has no effect on the scene.
 */
#include "world/street_lighting.h"

#include "engine/render/light.h"
#include "engine/render/sky.h"

namespace game {

void StreetLighting::bind(engine::TypeBuilder<StreetLighting>& type) {
  type.field("light_color", &StreetLighting::light_color, "colour of the scene's sun or moon")
      .field("light_intensity", &StreetLighting::light_intensity)
      .field("ambient", &StreetLighting::ambient, "light on the shadowed sides")
      .field("zenith_color", &StreetLighting::zenith_color)
      .field("horizon_color", &StreetLighting::horizon_color)
      .field("ground_color", &StreetLighting::ground_color)
      .field("sun_size", &StreetLighting::sun_size, "0: no glow around the light")
      .field("fog_density", &StreetLighting::fog_density);
}

void StreetLighting::start() {
  // Light and sky are looked up separately, and either may be absent: a scene with a sky but no
  // main light still gets its sky colours and fog.
  if (engine::Light* light = engine::Light::main(engine())) {
    light->color = light_color;
    light->intensity = light_intensity;
    light->ambient = ambient;
  }
  if (engine::Sky* sky = engine::Sky::main(engine())) {
    sky->zenith_color = zenith_color;
    sky->horizon_color = horizon_color;
    sky->ground_color = ground_color;
    sky->sun_size = sun_size;
    sky->fog_density = fog_density;
  }
}

}  // namespace game
