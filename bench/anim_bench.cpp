// The animation step of many mannequin fighters: state machines, events and bone poses.

#include <benchmark/benchmark.h>

#include "engine/anim/animation_system.h"
#include "engine/anim/animator.h"
#include "engine/anim/mannequin_skeleton.h"
#include "engine/core/engine.h"
#include "engine/core/type_registry.h"

namespace {

void BM_AnimateMannequins(benchmark::State& state) {
  engine::register_anim_types(engine::TypeRegistry::global());
  engine::EngineOptions options;
  options.assets_root = SB_ASSETS_DIR;
  engine::Engine world(std::move(options));
  world.log().set_stderr(false);
  engine::install_animation(world);
  // The pointers stay usable because world owns the components and nothing in this benchmark
  // destroys a fighter. Building the crowd happens before the timed loop, so it costs no measured
  // time.
  std::vector<engine::Animator*> fighters;
  for (int i = 0; i < state.range(0); ++i) {
    engine::SceneObject& model = world.create_object("Fighter" + std::to_string(i));
    engine::build_mannequin_skeleton(model);
    auto& a = model.add_component<engine::Animator>();
    a.controller = "animation/mannequin/mannequin.controller.json";
    fighters.push_back(&a);
  }
  int frame = 0;
  for (auto _ : state) {
    // Every fighter walks, and one in four punches every half second.
    for (size_t i = 0; i < fighters.size(); ++i) {
      // The integer division flips the value every 60 frames: frames 0 to 59 give 0, frames 60 to
      // 119 give 1, frame 120 gives 0 again.
      fighters[i]->set_float("MovementSpeed", (frame / 60) % 2 ? 1.0f : 0.0f);
      // With 10 fighters, numbers 0, 4 and 8 get the trigger, on frames 0, 30, 60 and so on.
      if (i % 4 == 0 && frame % 30 == 0) fighters[i]->set_trigger("Punch");
    }
    world.run_frame();
    ++frame;
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_AnimateMannequins)->Arg(10)->Arg(100);

}  // namespace
