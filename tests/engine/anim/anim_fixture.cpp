/*
 * Gives animation tests a world in which each model writes down the messages it gets. Call
 * start_world before add_animator, because it builds a new engine and installs the animation step
 * there. A message reaches the recorder through its bound operation name, and note stores it with
 * the game time for count and names to read.
 */
#include "engine/anim/anim_fixture.h"

#include "engine/core/engine.h"

namespace anim_test {

// Content calls these by string, so a new handler needs an entry here as well as a method.
void EventRecorder::bind(engine::TypeBuilder<EventRecorder>& type) {
  type.operation("Mark", &EventRecorder::Mark)
      .operation("Hit", &EventRecorder::Hit)
      .operation("Ready", &EventRecorder::Ready)
      .operation("Entered", &EventRecorder::Entered)
      .operation("Start", &EventRecorder::Start)
      .operation("End", &EventRecorder::End)
      .operation("Half", &EventRecorder::Half)
      .operation("Check4Hit", &EventRecorder::Check4Hit)
      .operation("PlaySFX", &EventRecorder::PlaySFX)
      .operation("CamShake", &EventRecorder::CamShake)
      .operation("Step", &EventRecorder::Step)
      .operation("Disable", &EventRecorder::Disable)
      .operation("SwapController", &EventRecorder::SwapController);
}

void EventRecorder::note(std::string what) {
  entries.push_back({std::move(what), engine().time().time()});
}

int EventRecorder::count(const std::string& what) const {
  int n = 0;
  for (const Entry& e : entries)
    n += e.what == what ? 1 : 0;
  return n;
}

std::vector<std::string> EventRecorder::names() const {
  std::vector<std::string> out;
  for (const Entry& e : entries)
    out.push_back(e.what);
  return out;
}

// The event is noted before the animator is touched, so the record holds even though playback is
// cut off from inside its own event.
void EventRecorder::Disable() {
  note("Disable");
  get_component<engine::Animator>()->set_enabled(false);
}

void EventRecorder::SwapController() {
  note("SwapController");
  get_component<engine::Animator>()->set_controller(swap_to);
}

AnimTest::AnimTest() {
  engine::register_anim_types(engine::TypeRegistry::global());
  // Registered in the global registry before any test body runs, so the recorder type is known
  // when a world is built.
  engine::TypeRegistry::global().add<EventRecorder>();
}

void AnimTest::start_world(double frame_seconds) {
  make_engine(assets_.root(), frame_seconds);
  engine::install_animation(world());
}

engine::Animator& AnimTest::add_animator(const std::string& controller, const std::string& name) {
  engine::SceneObject& model = world().create_object(name);
  model.add_component<EventRecorder>();
  auto& animator = model.add_component<engine::Animator>();
  animator.controller = controller;
  return animator;
}

}  // namespace anim_test
