#include "engine/anim/animation_system.h"

#include "engine/anim/animated_component.h"
#include "engine/anim/animation_curve.h"
#include "engine/anim/animator.h"
#include "engine/anim/clip_player.h"
#include "engine/core/type_registry.h"

namespace engine {

void AnimationSystem::animate(double delta_seconds) {
  // Receivers of animation events may enable or disable animated components: walk a copy. The
  // copy's storage is kept from frame to frame (and taken out meanwhile, should a receiver run
  // a step of its own).
  std::vector<ComponentRefBase> walk = std::move(walk_);
  const std::vector<ComponentRefBase>& members = engine_.statics<AnimatedComponents>().members;
  walk.assign(members.begin(), members.end());
  const double unscaled = engine_.time().unscaled_delta_time();
  for (const ComponentRefBase& ref : walk) {
    Component* c = ref.get_component();
    if (!c || !c->is_active_and_enabled()) continue;
    static_cast<AnimatedComponent*>(c)->animate(delta_seconds, unscaled);
  }
  walk_ = std::move(walk);
}

void install_animation(Engine& engine) {
  if (engine.system<AnimationSystem>()) return;
  engine.add_system(std::make_unique<AnimationSystem>(engine));
}

void register_anim_types(TypeRegistry& registry) {
  register_curve_types(registry);
  registry.add_struct<NamedClip>();
  registry.add<Animator>();
  registry.add<ClipPlayer>();
}

}  // namespace engine
