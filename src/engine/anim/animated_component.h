#pragma once
// The base of the components that the frame's animation step advances (Animator, ClipPlayer).
// They sign up while enabled on an active object; the AnimationSystem advances them in the
// order they signed up.

#include <vector>

#include "engine/core/component.h"

namespace engine {

class AnimatedComponent : public Component {
 public:
  // One animation step: `scaled_seconds` follows the time scale (0 while paused),
  // `unscaled_seconds` does not.
  virtual void animate(double scaled_seconds, double unscaled_seconds) = 0;

  // Subclasses that override these call them too.
  void on_enable() override;
  void on_disable() override;
};

// The components signed up for the animation step, per engine.
struct AnimatedComponents {
  std::vector<ComponentRefBase> members;
};

}  // namespace engine
