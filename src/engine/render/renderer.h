#pragma once
// The base of everything that draws (meshes, particles, lines). The render system decides each
// frame, in headless runs too, whether some enabled camera sees the renderer; gameplay reads
// the answer through is_visible(). Only the renderers someone reads are decided: drawing culls
// by itself, so deciding the hundreds of a crowd's body parts every frame would be wasted.

#include <cstdint>

#include "engine/core/component.h"
#include "engine/render/primitive_mesh.h"

namespace engine {

class Renderer : public Component {
 public:
  // Seen by at least one enabled camera in the most recent visibility pass; false while the
  // renderer is disabled or its object inactive, and until a pass has decided it. A pass decides
  // the watched renderers and those enabled since the pass before. The first question about an
  // unwatched renderer that the latest pass did not decide is answered from where things are
  // now; either way it is watched from then on.
  bool is_visible() const;
  // Every visibility pass from now on decides this renderer, so that even its first
  // is_visible() answers for the most recent pass. Code that will read a renderer's visibility
  // calls this as soon as it knows the renderer (in start at the latest).
  void watch_visibility();
  bool visibility_watched() const { return watched_; }
  // The world box that visibility tests; empty when there is nothing to draw.
  virtual RenderBounds world_bounds() const = 0;

  void on_enable() override;
  void on_disable() override;

 private:
  friend class RenderSystem;
  // The pass's answer for this renderer.
  void decide(bool seen, uint64_t pass);

  mutable bool visible_ = false;
  bool watched_ = false;
  bool listed_ = false;  // in the render world's lists: enabled on an active object
  bool fresh_ = false;   // enabled since the latest pass
  uint64_t decided_in_pass_ = 0;
};

}  // namespace engine
