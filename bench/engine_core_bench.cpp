// Engine core costs: one frame of a busy scene, and a named message against a direct call.

#include <benchmark/benchmark.h>

#include "engine/core/engine.h"
#include "engine/core/type_registry.h"
#include "engine/input/input_script.h"

namespace {

// The component both message benchmarks aim at. Nudge is reachable by name through bind and
// directly as a member, so the two timings run the same addition.
class Spinner : public engine::Component {
 public:
  static constexpr std::string_view kTypeName = "BenchSpinner";
  static void bind(engine::TypeBuilder<Spinner>& type) {
    // The string given here is the one BM_NamedMessage sends, so renaming one without the other
    // breaks that benchmark.
    type.field("rate", &Spinner::rate).operation("Nudge", &Spinner::Nudge);
  }
  float rate = 1;
  float angle = 0;
  void update() override { angle += rate * static_cast<float>(engine().time().delta_time()); }
  void Nudge(float amount) { angle += amount; }
};

class Mover : public engine::Component {
 public:
  // Moving the root also gives its child model a changed parent, so the scene's transforms do not
  // stay still between frames.
  void fixed_update() override { object().translate({0.001f, 0, 0}); }
};

class Watcher : public engine::Component {
 public:
  // Summing into a member gives the position read a lasting result.
  void late_update() override { seen += object().position().x; }
  float seen = 0;
};

void register_bench_types() {
  engine::TypeRegistry::global().add<Spinner>();
}

// 1 000 objects, 3 000 components, in a two-level hierarchy like units with models.
void BM_FrameWith1000Objects(benchmark::State& state) {
  register_bench_types();
  engine::Engine world;
  world.log().set_stderr(false);
  // Each pass adds five components: two on the root, two on the model, and one more Watcher on the
  // model for even i or on the root for odd i. The 500 passes make 1,000 objects and add 2,500
  // components.
  for (int i = 0; i < 500; ++i) {
    engine::SceneObject& root = world.create_object("unit");
    engine::SceneObject& model = world.create_object("model", &root);
    root.add_component<Spinner>();
    root.add_component<Mover>();
    model.add_component<Watcher>();
    model.add_component<Spinner>();
    if (i % 2 == 0) model.add_component<Watcher>();
    if (i % 2 == 1) root.add_component<Watcher>();
  }
  // One frame runs before the timing, so the cost of the first update stays out of the result.
  world.run_frame();
  for (auto _ : state)
    world.run_frame();
  state.counters["objects"] = static_cast<double>(world.object_count());
}
BENCHMARK(BM_FrameWith1000Objects)->Unit(benchmark::kMicrosecond);

void BM_NamedMessage(benchmark::State& state) {
  register_bench_types();
  engine::Engine world;
  engine::SceneObject& o = world.create_object("o");
  o.add_component<Spinner>();
  o.add_component<Watcher>();
  for (auto _ : state)
    benchmark::DoNotOptimize(o.send_message("Nudge", 0.5f));
}
BENCHMARK(BM_NamedMessage);

void BM_DirectCall(benchmark::State& state) {
  engine::Engine world;
  engine::SceneObject& o = world.create_object("o");
  auto& s = o.add_component<Spinner>();
  // The pointer itself is volatile, so it is loaded again on each pass and the compiler cannot
  // assume it points at s.
  Spinner* volatile target = &s;
  for (auto _ : state) {
    target->Nudge(0.5f);
    benchmark::DoNotOptimize(s.angle);
  }
}
BENCHMARK(BM_DirectCall);

}  // namespace

// Replaying a long recording: 300 game seconds at 60 frames a second with 36 events a frame
// (650 000 events), handed out frame by frame. The time grows with the length of the script.
void BM_InputScriptReplay(benchmark::State& state) {
  const long long frames = state.range(0);
  for (auto _ : state) {
    // Each iteration builds a fresh script, and the pause keeps that out of the time.
    state.PauseTiming();
    engine::InputScript script;
    for (long long f = 1; f <= frames; ++f) {
      for (int k = 0; k < 36; ++k) {
        engine::ScriptedEvent e;
        e.frame = f;
        e.event.type = engine::InputEventType::kTouchMove;
        // The 36 events go round fingers 0 to 4: finger 0 gets eight a frame and the others seven.
        e.event.finger = k % 5;
        script.add(std::move(e));
      }
    }
    state.ResumeTiming();
    size_t handed_out = 0;
    for (long long f = 1; f <= frames; ++f)
      handed_out += script.take_due(f, static_cast<double>(f) / 60.0).size();
    benchmark::DoNotOptimize(handed_out);
  }
  state.SetItemsProcessed(state.iterations() * frames * 36);
}
// The second size is ten times the first, so replay cost that is linear in the script's length
// shows as about ten times the time.
BENCHMARK(BM_InputScriptReplay)->Arg(1800)->Arg(18000)->Unit(benchmark::kMillisecond);
