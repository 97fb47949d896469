#include "engine/render/camera_views.h"

#include "engine/core/scene_object.h"
#include "engine/render/camera.h"
#include "engine/render/render_world.h"
#include "engine/render/renderer.h"

namespace engine {

CameraViews::CameraViews(const RenderWorld& world) {
  views_.reserve(world.cameras.items().size());
  for (const Camera* c : world.cameras.items())
    views_.push_back({c, Frustum::from_view_projection(c->view_projection())});
}

bool CameraViews::see(const Renderer& renderer) const {
  const int layer = renderer.object().layer();
  for (const View& view : views_) {
    // The box only for a camera that could see the layer: a renderer moving on a layer no
    // camera shows costs nothing.
    if (view.camera->culling_mask.contains(layer) &&
        view.frustum.intersects(renderer.world_bounds()))
      return true;
  }
  return false;
}

}  // namespace engine
