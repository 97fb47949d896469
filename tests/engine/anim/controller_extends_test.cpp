// Controllers that extend another: the variant gets every parameter, state and transition of
// its base and adds its own; a base that cannot be used is reported and the variant keeps what
// it says itself.

#include <algorithm>

#include "engine/anim/anim_fixture.h"
#include "engine/anim/animation_assets.h"
#include "engine/core/engine.h"

namespace anim_test {
namespace {

// Loads controllers that name a base through "extends" and checks the merged result, both by
// playing it on an animator and by inspecting the loaded layers. The constructor writes a base
// with three states and a variant that adds a Shoot state to the layer of the same name, then
// starts a world with 0.05 s steps. The asset tests go through assets(), which also holds the
// errors that loading reports.
class ControllerExtendsTest : public AnimTest {
 protected:
  ControllerExtendsTest() {
    write("animation/short.clip.json", R"({ "length": 0.2 })");
    write("animation/base.controller.json", R"({
      "parameters": [ { "name": "Walk", "type": "bool" }, { "name": "Punch", "type": "trigger" } ],
      "layers": [ { "name": "Base", "states": [
        { "name": "Idle", "transitions": [
            { "to": "Walk", "conditions": [ { "parameter": "Walk" } ] } ] },
        { "name": "Walk", "transitions": [
            { "to": "Idle", "conditions": [ { "parameter": "Walk", "is": false } ] } ] },
        { "name": "Punch", "clip": "animation/short.clip.json",
          "transitions": [ { "to": "Idle", "exit_time": 1 } ] } ],
        "any_state_transitions": [ { "to": "Punch", "conditions": [ { "parameter": "Punch" } ] } ]
      } ] })");
    // Shoot's transition leads to Walk, a state that only the base defines, so it can be resolved
    // only against the merged layer.
    write("animation/armed.controller.json", R"({
      "extends": "animation/base.controller.json",
      "parameters": [ { "name": "Shoot", "type": "trigger" } ],
      "layers": [ { "name": "Base", "states": [
        { "name": "Shoot", "clip": "animation/short.clip.json",
          "transitions": [ { "to": "Walk", "exit_time": 1 } ] } ],
        "any_state_transitions": [ { "to": "Shoot", "conditions": [ { "parameter": "Shoot" } ] } ]
      } ] })");
    start_world(0.05);
  }
  engine::AnimationAssets& assets() { return engine::AnimationAssets::of(world()); }
};

TEST_F(ControllerExtendsTest, AVariantPlaysItsBasesStatesAndItsOwn) {
  engine::Animator& a = add_animator("animation/armed.controller.json");
  step();
  a.set_bool("Walk", true);
  step();
  EXPECT_EQ(a.current_state_name(), "Walk") << "a transition of the base";
  a.set_trigger("Shoot");
  step();
  EXPECT_EQ(a.current_state_name(), "Shoot") << "its own any-state transition";
  // The 0.2 s clip takes four steps, so six leave room for the exit. The "Walk" bool is still
  // true, which keeps the base's Walk to Idle transition from firing afterwards.
  step(6);
  EXPECT_EQ(a.current_state_name(), "Walk") << "its own state leads back into the base's";
  a.set_trigger("Punch");
  step();
  EXPECT_EQ(a.current_state_name(), "Punch");
  EXPECT_TRUE(assets().errors().empty()) << describe(assets().errors());
}

TEST_F(ControllerExtendsTest, TheBaseStaysAsItIs) {
  auto armed = assets().controller(world(), "animation/armed.controller.json");
  auto base = assets().controller(world(), "animation/base.controller.json");
  ASSERT_TRUE(armed && base);
  EXPECT_EQ(armed->layers.size(), 1u) << "a layer of the same name adds to the base's";
  // Three states from the base plus Shoot make four.
  EXPECT_EQ(armed->layers[0].states.size(), 4u);
  // The base is fetched after the variant, so a merge that wrote into the shared base would show
  // here as a fourth state or a "Shoot" parameter.
  EXPECT_EQ(base->layers[0].states.size(), 3u);
  EXPECT_LT(base->find_parameter("Shoot"), 0);
}

// The extends text is pasted into the JSON unquoted, so a file name carries its own quotes and the
// bare 3 becomes a number. The reason is a fragment to look for in the reported error.
struct BadBase {
  const char* label;
  const char* extends;
  const char* reason;
};

TEST_F(ControllerExtendsTest, AnUnusableBaseIsReportedAndTheVariantKeepsItsOwnStates) {
  // The text breaks off after "layers", so this file can be read but not parsed, unlike the
  // missing base.
  write("animation/not_json.controller.json", R"({ "layers": )");
  const BadBase cases[] = {
      {"missing base", R"("animation/none.controller.json")", "cannot be read"},
      {"base that is no controller", R"("animation/not_json.controller.json")", "is no controller"},
      {"a variant of itself", R"("animation/variant2.controller.json")", "extends itself"},
      {"not a file name", "3", "names a controller file"},
  };
  // Each case's index becomes part of its file name. The self-extending case names variant2 and
  // therefore has to stay third in the list, at index 2.
  int n = 0;
  for (const BadBase& c : cases) {
    SCOPED_TRACE(c.label);
    const std::string path = "animation/variant" + std::to_string(n++) + ".controller.json";
    write(path, std::string(R"({ "extends": )") + c.extends +
                    R"(, "layers": [ { "states": [ { "name": "Own" } ] } ] })");
    auto controller = assets().controller(world(), path);
    ASSERT_NE(controller, nullptr) << "the variant's own states still make a controller";
    EXPECT_GE(controller->layers[0].find_state("Own"), 0);
    const auto& errors = assets().errors();
    // One entry must match in file, pointer and reason together; the error has to be filed under
    // the variant rather than its base. Other entries in the list do not matter.
    EXPECT_TRUE(std::any_of(errors.begin(), errors.end(), [&](const engine::ContentError& e) {
      return e.file == path && e.pointer == "/extends" &&
             e.reason.find(c.reason) != std::string::npos;
    })) << describe(errors);
  }
}

}  // namespace
}  // namespace anim_test
