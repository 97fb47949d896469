/*
 * Works out where a unit's ground shadow lies and how dark it is from the object's current
 * position, on every call. While enabled, the component is listed in RenderWorld's shadows.
 */
#include "engine/render/blob_shadow.h"

#include "engine/core/scene_object.h"
#include "engine/render/render_world.h"

namespace engine {

void BlobShadow::bind(TypeBuilder<BlobShadow>& type) {
  type.field("radius", &BlobShadow::radius)
      .field("opacity", &BlobShadow::opacity)
      .field("ground_height", &BlobShadow::ground_height, "world y of the floor")
      .field("fade_height", &BlobShadow::fade_height, "height at which it has faded out");
}

Vec3 BlobShadow::ground_point() const {
  const Vec3 p = object().position();
  return {p.x, ground_height, p.z};
}

float BlobShadow::current_opacity() const {
  const float height = object().position().y - ground_height;
  // Avoids dividing by zero; such a shadow keeps its full opacity at any height.
  if (fade_height <= 0) return opacity;
  // With opacity 0.6 and fade_height 3, a height of 1.5 gives 0.3. The clamp keeps objects below
  // the ground at full opacity.
  return opacity * mathf::clamp01(1.0f - height / fade_height);
}

void BlobShadow::on_enable() {
  RenderWorld::of(engine()).shadows.add(this);
}
void BlobShadow::on_disable() {
  RenderWorld::of(engine()).shadows.remove(this);
}

}  // namespace engine
