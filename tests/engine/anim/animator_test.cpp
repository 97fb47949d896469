// The state machine: triggers, exit times, any-state transitions, exit behaviours, the enable
// switch, time scale and controller replacement.

#include <cmath>
#include <filesystem>

#include "engine/anim/anim_fixture.h"
#include "engine/anim/animation_assets.h"
#include "engine/core/engine.h"

namespace anim_test {
namespace {

// Runs controllers written as JSON through frames of 0.1 s and checks which state they reach, how
// far that state has played and which messages the recorder got. The fixture writes the shared
// clips and the fighter controller, then starts the world; a test adds an animator, writing more
// files first if it needs its own controller. Parameters and triggers are set between steps, and
// it is the next step() that acts on them. Expected values follow from playing whole frames and
// carrying what is left after an exit into the next state.
constexpr double kFrame = 0.1;  // long enough that exit times fall between frames on purpose

// Holds one controller with a case for each kind of move: Punch and Jump leave Idle by trigger,
// Walk by a number, Hit from any state, and Punch, Jump and Hit return to Idle by exit time.
// Changing a length or an exit time here shifts the frame counts in the tests below.
class AnimStateMachineTest : public AnimTest {
 protected:
  AnimStateMachineTest() {
    write("animation/idle.clip.json", R"({ "length": 1.0, "loop": true,
        "events": [ { "time": 0, "operation": "Start" } ] })");
    write("animation/walk.clip.json", R"({ "length": 0.5, "loop": true })");
    // 0.45 s is no multiple of the frame, so the end falls inside the fifth frame: 0.4 to 0.5 s
    // crosses it and leaves 0.05 s for the next state. The last event sits at the very end, the
    // same moment as the exit time of 1.0.
    write("animation/punch.clip.json", R"({ "length": 0.45,
        "events": [ { "time": 0.2, "operation": "Check4Hit" },
                    { "time": 0.45, "operation": "End" } ] })");
    write("animation/hit.clip.json", R"({ "length": 0.35 })");
    // No transition tests Run or Combo; they are here for reading parameters back. Jump has no
    // clip, and no state's own transition leads to Hit, just the any-state one.
    write("animation/fighter.controller.json", R"({
      "parameters": [
        { "name": "Punch", "type": "trigger" }, { "name": "Jump", "type": "trigger" },
        { "name": "Hit", "type": "trigger" }, { "name": "Run", "type": "bool", "default": true },
        { "name": "Speed", "type": "float" }, { "name": "Combo", "type": "int" } ],
      "layers": [ {
        "name": "Base", "default_state": "Idle",
        "states": [
          { "name": "Idle", "clip": "animation/idle.clip.json", "transitions": [
              { "to": "Punch", "conditions": [ { "parameter": "Punch" } ] },
              { "to": "Walk", "conditions": [ { "parameter": "Speed", "greater": 0.1 } ], "blend": 0.1 },
              { "to": "Jump", "conditions": [ { "parameter": "Jump" } ] } ] },
          { "name": "Walk", "clip": "animation/walk.clip.json", "transitions": [
              { "to": "Idle", "conditions": [ { "parameter": "Speed", "less": 0.1 } ] } ] },
          { "name": "Punch", "clip": "animation/punch.clip.json",
            "behaviours": [ { "on_enter": "Entered" }, { "on_exit": "Ready" } ],
            "transitions": [ { "to": "Idle", "exit_time": 1.0 } ] },
          { "name": "Jump", "transitions": [ { "to": "Idle", "exit_time": 0.55 } ] },
          { "name": "Hit", "clip": "animation/hit.clip.json",
            "transitions": [ { "to": "Idle", "exit_time": 1.0 } ] } ],
        "any_state_transitions": [
          { "to": "Hit", "conditions": [ { "parameter": "Hit" } ] } ] } ] })");
    start_world(kFrame);
  }

  // Creates the fighter at the first call and hands out the same one afterwards, so a test with
  // its own controller has no extra animator in its world.
  engine::Animator& fighter() {
    if (!fighter_) fighter_ = &add_animator("animation/fighter.controller.json");
    return *fighter_;
  }

  engine::Animator* fighter_ = nullptr;
};

TEST_F(AnimStateMachineTest, ATriggerMovesToTheNextStateOnceAndIsConsumed) {
  engine::Animator& a = fighter();
  step();
  ASSERT_EQ(a.current_state_name(), "Idle");
  a.set_trigger("Punch");
  EXPECT_TRUE(a.is_trigger_set("Punch"));
  step();
  EXPECT_EQ(a.current_state_name(), "Punch");
  EXPECT_FALSE(a.is_trigger_set("Punch"));
  // 0.45 s of punch: played 0.1 .. 0.4 over four frames, the exit falls in the fifth.
  step(3);
  EXPECT_EQ(a.current_state_name(), "Punch");
  step();
  EXPECT_EQ(a.current_state_name(), "Idle");
  // Two more seconds in Idle: a trigger that was not consumed would start a second punch and raise
  // the counts below.
  step(20);
  EXPECT_EQ(a.current_state_name(), "Idle");
  EXPECT_EQ(recorder(a).count("Entered"), 1);
  EXPECT_EQ(recorder(a).count("Check4Hit"), 1);
  EXPECT_EQ(recorder(a).count("End"), 1);
}

TEST_F(AnimStateMachineTest, ATriggerStaysSetUntilATransitionConsumesIt) {
  engine::Animator& a = fighter();
  a.set_trigger("Punch");
  step();
  ASSERT_EQ(a.current_state_name(), "Punch");
  // Only Idle tests Jump: the trigger waits through the punch, then moves Idle on at once.
  a.set_trigger("Jump");
  step(3);
  EXPECT_TRUE(a.is_trigger_set("Jump"));
  // In this one step the punch ends, Idle is entered and Jump follows, so Idle is not seen between
  // steps.
  step();
  EXPECT_EQ(a.current_state_name(), "Jump");
  EXPECT_FALSE(a.is_trigger_set("Jump"));
  a.reset_trigger("Jump");  // resetting a consumed trigger is harmless
  EXPECT_FALSE(a.is_trigger_set("Jump"));
}

TEST_F(AnimStateMachineTest, TheStateLeftSendsItsExitMessageOnceWhenLeft) {
  engine::Animator& a = fighter();
  a.set_trigger("Punch");
  step(2);
  EXPECT_EQ(recorder(a).count("Entered"), 1);
  EXPECT_EQ(recorder(a).count("Ready"), 0);
  step(3);
  ASSERT_EQ(a.current_state_name(), "Idle");
  EXPECT_EQ(recorder(a).count("Ready"), 1);
  // The exit comes after the punch's own end event, in the frame that crosses the exit time.
  const auto names = recorder(a).names();
  const auto end = std::find(names.begin(), names.end(), "End");
  const auto ready = std::find(names.begin(), names.end(), "Ready");
  EXPECT_LT(end - names.begin(), ready - names.begin());
  // The message carries the time of the frame, five frames of 0.1 s, and not the 0.45 s at which
  // the exit falls.
  EXPECT_NEAR(recorder(a).entries[ready - names.begin()].time, 0.5, 1e-9);
  step(10);
  EXPECT_EQ(recorder(a).count("Ready"), 1);
}

TEST_F(AnimStateMachineTest, AnInterruptingAnyStateTransitionAlsoRunsTheExitBehaviour) {
  engine::Animator& a = fighter();
  a.set_trigger("Punch");
  step();
  a.set_trigger("Hit");
  step();
  EXPECT_EQ(a.current_state_name(), "Hit");
  EXPECT_EQ(recorder(a).count("Ready"), 1);
  // The punch was left before its hit frame: its events no longer fire.
  EXPECT_EQ(recorder(a).count("Check4Hit"), 0);
  // One second is ample for Hit: its 0.35 s run out in its fourth frame and it returns to Idle.
  // The time of the punch's hit event passes as well, so a punch still playing unseen would show
  // up in the count.
  step(10);
  EXPECT_EQ(recorder(a).count("Check4Hit"), 0);
  EXPECT_EQ(a.current_state_name(), "Idle");
}

TEST_F(AnimStateMachineTest, AnyStateTransitionsLeaveEveryState) {
  struct Case {
    const char* from;
    void (*enter)(engine::Animator&);
  };
  const Case cases[] = {
      {"Idle", [](engine::Animator&) {}},
      {"Walk", [](engine::Animator& a) { a.set_float("Speed", 1); }},
      {"Punch", [](engine::Animator& a) { a.set_trigger("Punch"); }},
      {"Jump", [](engine::Animator& a) { a.set_trigger("Jump"); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.from);
    engine::Animator& a = add_animator("animation/fighter.controller.json", c.from);
    c.enter(a);
    step();
    ASSERT_EQ(a.current_state_name(), c.from);
    // For Walk this also makes the way back to Idle ready in the same step, and the animator must
    // still end in Hit.
    a.set_float("Speed", 0);
    a.set_trigger("Hit");
    step();
    EXPECT_EQ(a.current_state_name(), "Hit");
    EXPECT_FALSE(a.is_trigger_set("Hit"));
    // The animator stays in the world for the later cases; disabled, it no longer plays along in
    // their steps.
    a.set_enabled(false);
  }
}

TEST_F(AnimStateMachineTest, AnAnyStateTransitionRestartsItsOwnStateOnlyWhenAllowed) {
  for (bool to_self : {false, true}) {
    SCOPED_TRACE(to_self ? "to_self" : "not to_self");
    const std::string path = std::string("animation/self_") + (to_self ? "on" : "off") + ".json";
    write(path, std::string(R"({ "parameters": [ { "name": "Hit", "type": "trigger" } ],
      "layers": [ { "states": [
          { "name": "Idle" },
          { "name": "Hit", "clip": "animation/hit.clip.json",
            "transitions": [ { "to": "Idle", "exit_time": 1.0 } ] } ],
        "any_state_transitions": [ { "to": "Hit", "to_self": )") +
                    (to_self ? "true" : "false") +
                    R"(, "conditions": [ { "parameter": "Hit" } ] } ] } ] })");
    engine::Animator& a = add_animator(path, path);
    a.set_trigger("Hit");
    // Two steps play 0.2 s of the 0.35 s clip. One more makes 0.3 s, about 0.86, which is still
    // short of the exit to Idle, while a restart gives 0.1 s, about 0.29, so the two outcomes are
    // easy to tell apart.
    step(2);
    ASSERT_EQ(a.current_state_name(), "Hit");
    const double before = a.normalized_time();
    a.set_trigger("Hit");
    step();
    EXPECT_EQ(a.current_state_name(), "Hit");
    if (to_self) {
      EXPECT_NEAR(a.normalized_time(), kFrame / 0.35, 1e-6);  // restarted this frame
      EXPECT_FALSE(a.is_trigger_set("Hit"));
    } else {
      EXPECT_NEAR(a.normalized_time(), before + kFrame / 0.35, 1e-6);
      EXPECT_TRUE(a.is_trigger_set("Hit"));  // still waiting for a state it can leave
    }
    a.set_enabled(false);
  }
}

TEST_F(AnimStateMachineTest, AnExitTimeTransitionHappensAtThatNormalisedTime) {
  write("animation/one_second.clip.json", R"({ "length": 1.0,
      "events": [ { "time": 0.7, "operation": "Mark" }, { "time": 0.8, "operation": "Hit" } ] })");
  // No default_state is given, so the layer starts in the first state listed. A and B play the
  // same clip, whose events lie on either side of the exit at 0.75 s.
  write("animation/exit.controller.json", R"({ "layers": [ { "states": [
      { "name": "A", "clip": "animation/one_second.clip.json",
        "transitions": [ { "to": "B", "exit_time": 0.75 } ] },
      { "name": "B", "clip": "animation/one_second.clip.json" } ] } ] })");
  engine::Animator& a = add_animator("animation/exit.controller.json");
  step(7);
  EXPECT_EQ(a.current_state_name(), "A");
  EXPECT_NEAR(a.normalized_time(), 0.7, 1e-9);
  // The eighth frame runs from 0.7 to 0.8 s: 0.05 s of it goes to A and 0.05 s to B. B is then far
  // from its own events at 0.7 and 0.8 s, so the counts below are A's alone.
  step();
  EXPECT_EQ(a.current_state_name(), "B");
  // The rest of the frame after the exit time is played in B.
  EXPECT_NEAR(a.normalized_time(), 0.05, 1e-9);
  EXPECT_EQ(recorder(a).count("Mark"), 1);  // A's event before the exit
  EXPECT_EQ(recorder(a).count("Hit"), 0);   // A's event after it never comes
}

TEST_F(AnimStateMachineTest, OnALoopingStateAnExitTimeBelowOneIsMetOncePerLoop) {
  write("animation/half.clip.json", R"({ "length": 0.5, "loop": true })");
  // The clip lasts 0.5 s, so the exit at half of it comes round at 0.25 s, 0.75 s and so on.
  write("animation/loop_exit.controller.json", R"({
    "parameters": [ { "name": "Go", "type": "bool" } ],
    "layers": [ { "states": [
      { "name": "Loop", "clip": "animation/half.clip.json",
        "transitions": [ { "to": "Done", "exit_time": 0.5,
                           "conditions": [ { "parameter": "Go", "is": true } ] } ] },
      { "name": "Done" } ] } ] })");
  engine::Animator& a = add_animator("animation/loop_exit.controller.json");
  step(6);  // played 0.6 s: normalised 1.2, past the first loop's exit point
  // Go turns true after the exit point at 0.25 s has passed. The missed point is not made up for;
  // the transition waits for the next one, at 0.75 s.
  a.set_bool("Go", true);
  step();  // 0.7 s: normalised 1.4
  EXPECT_EQ(a.current_state_name(), "Loop");
  step();  // crosses normalised 1.5 at 0.75 s
  EXPECT_EQ(a.current_state_name(), "Done");
  // Crossing at 0.75 s leaves 0.05 s of the frame for Done, which has no clip and is measured
  // against the cursor's length for empty states.
  EXPECT_NEAR(a.normalized_time(), 0.05 / engine::ClipCursor::kEmptyStateLength, 1e-9);
}

TEST_F(AnimStateMachineTest, AStateWithoutAClipCountsExitTimeAgainstOneSecond) {
  engine::Animator& a = fighter();
  a.set_trigger("Jump");
  step(5);  // 0.5 s into Jump (exit at 0.55)
  EXPECT_EQ(a.current_state_name(), "Jump");
  step();
  EXPECT_EQ(a.current_state_name(), "Idle");
}

TEST_F(AnimStateMachineTest, ADisabledAnimatorDoesNotAdvance) {
  engine::Animator& a = fighter();
  step(3);
  const double at = a.normalized_time();
  const int events = static_cast<int>(recorder(a).entries.size());
  a.set_enabled(false);
  a.set_trigger("Punch");
  // 1.2 s is longer than the idle loop: a running animator would pass 1.0 s and raise Start again,
  // and it would also take the punch trigger.
  step(12);
  EXPECT_EQ(a.current_state_name(), "Idle");
  EXPECT_DOUBLE_EQ(a.normalized_time(), at);
  EXPECT_EQ(static_cast<int>(recorder(a).entries.size()), events);
  a.set_enabled(true);
  // A trigger set while disabled is kept and is taken in the first step after switching on.
  step();
  EXPECT_EQ(a.current_state_name(), "Punch");
}

TEST_F(AnimStateMachineTest, AnEventThatDisablesTheAnimatorStopsTheStepSafely) {
  // Both events fall in the second frame, 0.1 to 0.2 s, so switching off at the first must also
  // drop the second, although the same frame crosses it.
  write("animation/stopper.clip.json", R"({ "length": 1.0, "loop": true, "events": [
      { "time": 0.15, "operation": "Disable" }, { "time": 0.16, "operation": "Mark" } ] })");
  write(
      "animation/stopper.controller.json",
      R"({ "layers": [ { "states": [ { "name": "S", "clip": "animation/stopper.clip.json" } ] } ] })");
  engine::Animator& a = add_animator("animation/stopper.controller.json");
  step(5);
  EXPECT_FALSE(a.enabled());
  EXPECT_EQ(recorder(a).count("Disable"), 1);
  EXPECT_EQ(recorder(a).count("Mark"), 0);
}

TEST_F(AnimStateMachineTest, PauseFreezesTheAnimatorAndUnscaledTimeRunsOn) {
  engine::Animator& scaled = fighter();
  engine::Animator& unscaled = add_animator("animation/fighter.controller.json", "Unscaled");
  unscaled.unscaled_time = true;
  step(2);
  world().time().set_time_scale(0);
  scaled.set_trigger("Punch");
  // With no scaled time passing the trigger stays pending and the scaled animator stays in Idle at
  // 0.2, while the other one adds five frames of 0.1 s and reaches 0.7.
  step(5);
  EXPECT_EQ(scaled.current_state_name(), "Idle");
  EXPECT_NEAR(scaled.normalized_time(), 0.2, 1e-9);
  EXPECT_NEAR(unscaled.normalized_time(), 0.7, 1e-9);
  world().time().set_time_scale(0.5);
  step();
  EXPECT_EQ(scaled.current_state_name(), "Punch");
  EXPECT_NEAR(scaled.normalized_time(), 0.05 / 0.45, 1e-9);
}

TEST_F(AnimStateMachineTest, ParametersReadBackAndUnknownNamesAreLoggedOnce) {
  engine::Animator& a = fighter();
  engine::Animator& b = add_animator("animation/fighter.controller.json", "Other");
  EXPECT_TRUE(a.get_bool("Run"));  // the authored default
  a.set_bool("Run", false);
  a.set_float("Speed", 2.5f);
  a.set_int("Combo", 3);
  EXPECT_FALSE(a.get_bool("Run"));
  EXPECT_FLOAT_EQ(a.get_float("Speed"), 2.5f);
  EXPECT_FLOAT_EQ(a.get_float("Combo"), 3.0f);  // ints read as floats too
  EXPECT_EQ(a.get_int("Combo"), 3);
  EXPECT_TRUE(b.get_bool("Run"));  // parameters belong to one Animator

  // Six calls, on two animators and for two kinds of parameter, still make one log line.
  for (int i = 0; i < 3; ++i) {
    a.set_bool("Flying", true);
    b.set_trigger("Flying");
  }
  EXPECT_FALSE(a.get_bool("Flying"));
  EXPECT_EQ(log().count("has no parameter 'Flying'"), 1);
  // A name of another kind is ignored too, once per kind asked for.
  a.set_bool("Speed", true);
  a.set_bool("Speed", true);
  EXPECT_FLOAT_EQ(a.get_float("Speed"), 2.5f);
  EXPECT_EQ(log().count(
                "'Speed' of controller 'animation/fighter.controller.json' is a float, not a bool"),
            1);
}

TEST_F(AnimStateMachineTest, TransitionsTestIntAndFloatParameters) {
  write("animation/numbers.controller.json", R"({
    "parameters": [ { "name": "Combo", "type": "int" }, { "name": "Speed", "type": "float" } ],
    "layers": [ { "states": [
      { "name": "Zero", "transitions": [
          { "to": "Two", "conditions": [ { "parameter": "Combo", "equals": 2 } ] },
          { "to": "Back", "conditions": [ { "parameter": "Speed", "less": -0.1 } ] } ] },
      { "name": "Two", "transitions": [
          { "to": "Zero", "conditions": [ { "parameter": "Combo", "not_equals": 2 } ] } ] },
      { "name": "Back", "transitions": [
          { "to": "Zero", "conditions": [ { "parameter": "Speed", "greater": -0.1 } ] } ] } ] } ] })");
  engine::Animator& a = add_animator("animation/numbers.controller.json");
  step();
  a.set_int("Combo", 1);
  step();
  EXPECT_EQ(a.current_state_name(), "Zero");
  a.set_int("Combo", 2);
  step();
  EXPECT_EQ(a.current_state_name(), "Two");
  a.set_int("Combo", 0);
  a.set_float("Speed", -1);
  // Two -> Zero, and Zero -> Back at once: transitions that are ready chain within a step.
  step();
  EXPECT_EQ(a.current_state_name(), "Back");
}

TEST_F(AnimStateMachineTest, ReplacingTheControllerStartsItsDefaultStateAndKeepsMatchingValues) {
  write("animation/gun.controller.json", R"({
    "parameters": [ { "name": "Run", "type": "bool" }, { "name": "Speed", "type": "int" } ],
    "layers": [ { "default_state": "Aim", "states": [ { "name": "Aim" } ] } ] })");
  engine::Animator& a = fighter();
  a.set_bool("Run", false);
  a.set_float("Speed", 3);
  step();
  EXPECT_TRUE(a.set_controller("animation/gun.controller.json"));
  step();
  EXPECT_EQ(a.current_state_name(), "Aim");
  EXPECT_FALSE(a.get_bool("Run"));   // same name and kind: kept
  EXPECT_EQ(a.get_int("Speed"), 0);  // same name, other kind: the new default
  // A controller that cannot be read does not leave the old one running: the call returns false,
  // and after the step there is no current state.
  EXPECT_FALSE(a.set_controller("animation/missing.controller.json"));
  step();
  EXPECT_EQ(a.current_state_name(), "");
  EXPECT_TRUE(log().contains("animation/missing.controller.json"));
}

TEST_F(AnimStateMachineTest, AnEventMayReplaceTheControllerOfItsOwnAnimator) {
  write("animation/swap.clip.json", R"({ "length": 0.5, "events": [
      { "time": 0.15, "operation": "SwapController" }, { "time": 0.25, "operation": "Mark" } ] })");
  write(
      "animation/swap.controller.json",
      R"({ "layers": [ { "states": [ { "name": "S", "clip": "animation/swap.clip.json" } ] } ] })");
  engine::Animator& a = add_animator("animation/swap.controller.json");
  // Tells the recorder which controller to put in when SwapController arrives, which happens from
  // inside the animator's own step.
  recorder(a).swap_to = "animation/fighter.controller.json";
  step(2);
  EXPECT_EQ(recorder(a).count("SwapController"), 1);
  step();
  EXPECT_EQ(a.current_state_name(), "Idle");
  step(5);
  EXPECT_EQ(recorder(a).count("Mark"), 0);
}

TEST_F(AnimStateMachineTest, PlayStateJumpsAtTheNextStep) {
  engine::Animator& a = fighter();
  step();
  a.play_state("Hit");
  EXPECT_EQ(a.current_state_name(), "Idle");
  step();
  EXPECT_EQ(a.current_state_name(), "Hit");
  // Hit has played 0.1 s here and 0.2 s after the step. Its own exit at 0.35 s is not yet due, so
  // a change of state could come from the unknown name alone.
  a.play_state("Nowhere");
  step();
  EXPECT_EQ(a.current_state_name(), "Hit");
  EXPECT_EQ(log().count("has no state 'Nowhere'"), 1);
}

TEST_F(AnimStateMachineTest, StateSpeedAndASpeedParameterScalePlayback) {
  write("animation/speedy.controller.json", R"({
    "parameters": [ { "name": "Pace", "type": "float", "default": 0.5 } ],
    "layers": [ { "states": [
      { "name": "S", "clip": "animation/walk.clip.json", "speed": 2, "speed_parameter": "Pace" } ] } ] })");
  engine::Animator& a = add_animator("animation/speedy.controller.json");
  a.speed = 1.5f;
  step(2);
  // 0.2 s x 2 x 0.5 x 1.5 = 0.3 s of a 0.5 s clip.
  EXPECT_NEAR(a.normalized_time(), 0.6, 1e-9);
}

}  // namespace
}  // namespace anim_test

namespace anim_test {
namespace {

TEST_F(AnimStateMachineTest, AnAnimatorOnAnInactiveObjectFreezesAndADestroyedOneSignsOff) {
  engine::Animator& a = fighter();
  engine::Animator& gone = add_animator("animation/fighter.controller.json", "Gone");
  step(2);
  a.object().set_active(false);
  step(5);
  a.object().set_active(true);
  // Read before another step: the five frames with the object inactive added nothing to the 0.2 s
  // played.
  EXPECT_NEAR(a.normalized_time(), 0.2, 1e-9);
  world().destroy(gone.object());
  step();
  EXPECT_EQ(world().statics<engine::AnimatedComponents>().members.size(), 1u);
}

// A scene's animators, those of the templates it names included, have their controllers read
// as the scene loads, so its first frames read no files: files gone after the load are not
// missed.
TEST_F(AnimStateMachineTest, AScenesControllersAreReadAsTheSceneLoads) {
  write("templates/walker.json", R"({"root": {"name": "Walker", "components": [
      {"type": "AnimEventRecorder"},
      {"type": "Animator", "fields": {"controller": "animation/fighter.controller.json"}}]}})");
  write("scenes/preloaded.json", R"({"objects": [{"template": "walker"}]})");
  start_world(kFrame);
  ASSERT_TRUE(world().load_scene("preloaded"));
  // A clip or controller read from here on would fail, so what plays below must have been loaded
  // with the scene.
  std::filesystem::remove_all(assets_.root() / "animation");
  step();
  engine::SceneObject* walker = world().find("Walker");
  ASSERT_NE(walker, nullptr);
  EXPECT_EQ(walker->get_component<engine::Animator>()->current_state_name(), "Idle");
  // Start comes from the idle clip, which shows that the clip was read along with the controller.
  EXPECT_EQ(walker->get_component<EventRecorder>()->count("Start"), 1);
  EXPECT_TRUE(engine::AnimationAssets::of(world()).errors().empty());
}

}  // namespace
}  // namespace anim_test
