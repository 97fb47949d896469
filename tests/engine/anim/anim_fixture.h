#pragma once
// A world with the animation step installed, a content folder written by the test and a
// recorder that notes every animation event and state message it receives.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/animation_system.h"
#include "engine/anim/animator.h"
#include "engine/anim/clip_player.h"
#include "engine/core/type_registry.h"
#include "engine/data/content_error.h"
#include "support/world_fixture.h"

namespace anim_test {

// Notes each operation it receives as "Name" or "Name(argument)", with the game time.
class EventRecorder : public engine::Component {
 public:
  static constexpr std::string_view kTypeName = "AnimEventRecorder";
  static void bind(engine::TypeBuilder<EventRecorder>& type);

  struct Entry {
    std::string what;
    double time;
  };
  std::vector<Entry> entries;

  int count(const std::string& what) const;
  std::vector<std::string> names() const;
  void clear() { entries.clear(); }

  void Mark() { note("Mark"); }
  void Hit() { note("Hit"); }
  void Ready() { note("Ready"); }
  void Entered() { note("Entered"); }
  void Start() { note("Start"); }
  void End() { note("End"); }
  void Half() { note("Half"); }
  void Check4Hit() { note("Check4Hit"); }
  void PlaySFX(std::string name) { note("PlaySFX(" + name + ")"); }
  void CamShake(float v) { note("CamShake(" + std::to_string(v) + ")"); }
  void Step(int n) { note("Step(" + std::to_string(n) + ")"); }
  // Switches the animator on this object off, or to another controller, from inside an event.
  void Disable();
  void SwapController();
  std::string swap_to;

 private:
  void note(std::string what);
};

class AnimTest : public testing_support::WorldTest {
 protected:
  AnimTest();

  // Writes a file below the test's content folder.
  void write(const std::string& path, const std::string& text) { assets_.write(path, text); }
  // Rebuilds the engine on the test's content folder, with this frame length.
  void start_world(double frame_seconds = 1.0 / 60.0);
  // A model object with an Animator on `controller` and a recorder.
  engine::Animator& add_animator(const std::string& controller, const std::string& name = "Model");
  EventRecorder& recorder(engine::Animator& a) { return *a.get_component<EventRecorder>(); }
  // The reported content problems, a line each, for failure messages.
  static std::string describe(const std::vector<engine::ContentError>& errors) {
    std::string out;
    for (const auto& e : errors)
      out += "  " + e.to_string() + "\n";
    return out;
  }

  testing_support::TempAssets assets_;
};

}  // namespace anim_test
