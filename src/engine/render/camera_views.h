#pragma once
// The enabled cameras' view volumes at one moment, and whether they see a renderer: what the
// visibility pass decides for each renderer it visits, and what a renderer asked about outside
// the pass decides on the spot.

#include <vector>

#include "engine/render/frustum.h"

namespace engine {

class Camera;
class Renderer;
struct RenderWorld;

class CameraViews {
 public:
  explicit CameraViews(const RenderWorld& world);
  // Some camera that shows the renderer's layer has its world box in view.
  bool see(const Renderer& renderer) const;

 private:
  struct View {
    const Camera* camera;
    Frustum frustum;
  };
  std::vector<View> views_;
};

}  // namespace engine
