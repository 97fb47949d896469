#pragma once
// The base of everything that draws (meshes, particles, lines). The render system decides each
// frame, in headless runs too, whether some enabled camera sees the renderer; gameplay reads
// the answer through is_visible().

#include "engine/core/component.h"
#include "engine/render/primitive_mesh.h"

namespace engine {

class Renderer : public Component {
 public:
  // Seen by at least one enabled camera in the most recent visibility pass; false while the
  // renderer is disabled or its object inactive.
  bool is_visible() const { return visible_ && is_active_and_enabled(); }
  // The world box that visibility tests; empty when there is nothing to draw.
  virtual RenderBounds world_bounds() const = 0;

  void on_enable() override;
  void on_disable() override;

 private:
  friend class RenderSystem;
  bool visible_ = false;
};

}  // namespace engine
