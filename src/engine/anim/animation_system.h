#pragma once
// The animation step of the frame (phase 4, after routines and delayed calls, before the
// late updates that hand root motion on): advances every enabled Animator and ClipPlayer on an
// active object, in the order they were enabled.

#include <vector>

#include "engine/core/engine.h"
#include "engine/core/handle.h"

namespace engine {

class TypeRegistry;

class AnimationSystem final : public EngineSystem {
 public:
  explicit AnimationSystem(Engine& engine) : engine_(engine) {}
  void animate(double delta_seconds) override;

 private:
  Engine& engine_;
  std::vector<ComponentRefBase> walk_;  // the members being walked
};

// Adds the AnimationSystem to `engine` (once).
void install_animation(Engine& engine);
// Registers Animator, ClipPlayer, NamedClip and the curve types.
void register_anim_types(TypeRegistry& registry);

}  // namespace engine
