/*
 * Keeps one list of component handles per engine: enabling appends a handle unless it is already
 * there, disabling erases it, so a component that is switched off and on again moves to the end.
 */
#include "engine/anim/animated_component.h"

#include <algorithm>

#include "engine/core/engine.h"

namespace engine {

void AnimatedComponent::on_enable() {
  auto& members = engine().statics<AnimatedComponents>().members;
  const ComponentRefBase self(this);
  if (std::find(members.begin(), members.end(), self) == members.end()) members.push_back(self);
}

void AnimatedComponent::on_disable() {
  auto& members = engine().statics<AnimatedComponents>().members;
  const ComponentRefBase self(this);
  // Stale handles (destroyed components) go too.
  std::erase_if(members, [&](const ComponentRefBase& m) { return m == self || !m; });
}

}  // namespace engine
