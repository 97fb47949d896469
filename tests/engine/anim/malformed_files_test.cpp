// Broken clip and controller files: each problem is reported with the file, the JSON pointer
// and the reason; what can be read is kept; nothing crashes.

#include "engine/anim/anim_fixture.h"
#include "engine/anim/animation_assets.h"
#include "engine/core/engine.h"

namespace anim_test {
namespace {

// Loads deliberately faulty clip and controller JSON and checks what comes back: an object or
// null, an entry in the world's error list and a line in the log. The two table tests write one
// file per row, load it through AnimationAssets and pass the row to expect_reported, which
// searches the errors gathered so far. The other tests take files that are only partly readable,
// or not at all, and check which events, bone keys and transitions survive and how an Animator
// runs on the result. Files must be written before the asset or Animator that names them is
// requested.
struct BadFile {
  const char* label;
  const char* text;
  const char* pointer;  // where the problem is reported
  const char* reason;   // a fragment of the reason
  bool still_usable;    // the rest of the file is kept
};

class AnimMalformedFilesTest : public AnimTest {
 protected:
  // ok.clip.json is the one sound clip here; the partial controller at the end plays it in its
  // state B. The 0.1 passed to start_world is the length of a frame in seconds, so one step moves
  // this 1 s clip on by a tenth.
  AnimMalformedFilesTest() {
    write("animation/ok.clip.json", R"({ "length": 1 })");
    start_world(0.1);
  }

  engine::AnimationAssets& assets() { return engine::AnimationAssets::of(world()); }

  // Passes if at least one error has this file, this exact pointer and a reason containing the
  // fragment. Other errors in the list do not matter, so a row fails on a missing report but not
  // on an extra one.
  void expect_reported(const std::string& file, const BadFile& c) {
    const auto& errors = assets().errors();
    const bool found =
        std::any_of(errors.begin(), errors.end(), [&](const engine::ContentError& e) {
          return e.file == file && e.pointer == c.pointer &&
                 e.reason.find(c.reason) != std::string::npos;
        });
    EXPECT_TRUE(found) << "expected " << file << ":" << c.pointer << ": ..." << c.reason
                       << "...; got:\n"
                       << describe(errors);
    // The same line went to the log.
    EXPECT_TRUE(log().contains(file + ":" + (*c.pointer ? c.pointer : "/") + ": "));
  }
};

TEST_F(AnimMalformedFilesTest, BrokenClipsAreReportedWithFilePointerAndReason) {
  // The first four rows expect no clip at all, because a clip needs a JSON object with a length
  // above 0. The others keep the clip despite the fault. A pointer names the bad value where there
  // is one, such as /events/0/time, and the enclosing object where a key is missing: an event with
  // no operation is reported at /events/0. Array positions count from 0.
  const BadFile cases[] = {
      {"not JSON", R"({ "length": 1, )", "", "invalid JSON", false},
      {"not an object", R"([1, 2])", "", "expected a clip", false},
      {"no length", R"({ "loop": true })", "", "missing 'length'", false},
      {"negative length", R"({ "length": -1 })", "/length", "above 0", false},
      {"misspelt key", R"({ "length": 1, "lop": true })", "/lop", "unknown key 'lop'", true},
      {"event after the end", R"({ "length": 1, "events": [ { "time": 2, "operation": "X" } ] })",
       "/events/0/time", "outside the clip", true},
      {"event without operation", R"({ "length": 1, "events": [ { "time": 0.5 } ] })", "/events/0",
       "missing 'operation'", true},
      {"two arguments",
       R"({ "length": 1, "events": [ { "time": 0, "operation": "X", "string": "a", "int": 1 } ] })",
       "/events/0", "at most one argument", true},
      {"argument of the wrong type",
       R"({ "length": 1, "events": [ { "time": 0, "operation": "X", "int": "three" } ] })",
       "/events/0/int", "an integer", true},
      {"short rotation",
       R"({ "length": 1, "bones": { "head": [ { "time": 0, "rotation": [1, 2] } ] } })",
       "/bones/head/0/rotation", "Euler degrees", true},
      {"bones not an object", R"({ "length": 1, "bones": [ 1 ] })", "/bones", "bone tracks", true},
      {"short bone position",
       R"({ "length": 1, "bones": { "hips": [ { "time": 0, "position": [0, 1] } ] } })",
       "/bones/hips/0/position", "[x, y, z]", true},
      {"bone position not a vector",
       R"({ "length": 1, "bones": { "hips": [ { "time": 0, "position": { "y": 1 } } ] } })",
       "/bones/hips/0/position", "[x, y, z]", true},
      {"bone key with neither rotation nor position",
       R"({ "length": 1, "bones": { "hips": [ { "time": 0 } ] } })", "/bones/hips/0",
       "needs a 'rotation', a 'position' or both", true},
      {"bone position after the end",
       R"({ "length": 1, "bones": { "hips": [ { "time": 3, "position": [0, 1, 0] } ] } })",
       "/bones/hips/0/time", "outside the clip", true},
      {"position not a vector",
       R"({ "length": 1, "root_motion": [ { "time": 0, "position": "up" } ] })",
       "/root_motion/0/position", "[x, y, z]", true},
  };
  // Numbers the files bad0, bad1 and so on, so that an error left by an earlier row can never
  // satisfy a later one: expect_reported tells rows apart by file name.
  int n = 0;
  for (const BadFile& c : cases) {
    SCOPED_TRACE(c.label);
    const std::string path = "animation/bad" + std::to_string(n++) + ".clip.json";
    write(path, c.text);
    auto clip = assets().clip(world(), path);
    // Checked in both directions: a clip returned for a hopeless file fails the row just as a null
    // for a usable one does.
    EXPECT_EQ(clip != nullptr, c.still_usable);
    expect_reported(path, c);
  }
}

TEST_F(AnimMalformedFilesTest, AClipKeepsTheEventsThatCanBeRead) {
  // The clip is 1 s long, so the event at 9 is out of range while its neighbours are fine.
  write("animation/mixed.clip.json", R"({ "length": 1, "events": [
      { "time": 0.1, "operation": "A" }, { "time": 9, "operation": "B" },
      { "time": 0.3, "operation": "C", "float": 2 } ] })");
  auto clip = assets().clip(world(), "animation/mixed.clip.json");
  ASSERT_NE(clip, nullptr);
  // B leaves no gap behind, so C moves up from index 2 to index 1. This has to be an ASSERT
  // because the lines below index the vector.
  ASSERT_EQ(clip->events.size(), 2u);
  EXPECT_EQ(clip->events[0].operation, "A");
  EXPECT_EQ(clip->events[1].operation, "C");
  EXPECT_FLOAT_EQ(clip->events[1].argument.as_float(), 2.0f);
}

TEST_F(AnimMalformedFilesTest, AClipKeepsTheBoneKeysThatCanBeRead) {
  // Each hips key tests a different mixture. The first has a good rotation and a bad position, the
  // second only a position, the third both, and the last only a bad position, so nothing of it
  // remains.
  write("animation/bones.clip.json", R"({ "length": 1, "bones": {
      "hips": [ { "time": 0, "rotation": [-90, 0, 0], "position": [0, "low", 0] },
                { "time": 0.5, "position": [0, 0.1, 0] },
                { "time": 0.8, "rotation": [-80, 0, 0], "position": [0, 0.2, 0] },
                { "time": 1, "position": "down" } ],
      "spine": [ { "time": 0, "position": [0] } ],
      "head": [ { "time": 0, "rotation": [10, 0, 0] } ] } })");
  auto clip = assets().clip(world(), "animation/bones.clip.json");
  ASSERT_NE(clip, nullptr);
  // The spine's only key is unreadable: no track for it.
  ASSERT_EQ(clip->bones.size(), 2u) << describe(assets().errors());
  // Tracks come in name order.
  EXPECT_EQ(clip->bones[0].bone, "head");
  const engine::BoneTrack& hips = clip->bones[1];
  EXPECT_EQ(hips.bone, "hips");
  // The rotations come from the keys at 0 and 0.8: a bad position does not cost a key its
  // rotation. The positions come from the keys at 0.5 and 0.8.
  EXPECT_EQ(hips.rotations.size(), 2u);
  ASSERT_EQ(hips.positions.size(), 2u);
  // 0.65 lies halfway between the position keys at 0.5 and 0.8, so y is halfway between 0.1 and
  // 0.2. A bad key kept as zeros at time 0 or 1 would go unnoticed here, which is why the key
  // count is asserted first.
  EXPECT_NEAR(hips.sample_position(0.65).y, 0.15f, 1e-5f);
  EXPECT_TRUE(hips.sample_rotation(0).approx_equal(engine::Quat::euler(-90, 0, 0)));
  // One error for each unreadable position: hips keys 0 and 3 and spine key 0. A key left empty by
  // its bad position is not reported a second time for having neither rotation nor position.
  EXPECT_EQ(assets().errors().size(), 3u) << describe(assets().errors());
  EXPECT_TRUE(log().contains("animation/bones.clip.json:/bones/hips/0/position: "));
  EXPECT_TRUE(log().contains("animation/bones.clip.json:/bones/hips/3/position: "));
  EXPECT_TRUE(log().contains("animation/bones.clip.json:/bones/spine/0/position: "));
}

// The first three rows expect null, since without a layer holding at least one state there is
// nothing to run. The others still expect a controller. In the "missing clip file" row the error
// must carry the controller's path and point at the state's clip field, not at the absent file.
TEST_F(AnimMalformedFilesTest, BrokenControllersAreReportedWithFilePointerAndReason) {
  // Each text is one controller with one fault.
  const BadFile cases[] = {
      {"not JSON", R"({ "layers": [ )", "", "invalid JSON", false},
      {"no layers", R"({ "parameters": [] })", "", "missing 'layers'", false},
      {"layer without states", R"({ "layers": [ { "states": [] } ] })", "/layers/0",
       "no usable state", false},
      {"unknown parameter type", R"({ "parameters": [ { "name": "P", "type": "string" } ],
          "layers": [ { "states": [ { "name": "S" } ] } ] })",
       "/parameters/0/type", "unknown parameter type 'string'", true},
      {"second parameter of a name", R"({ "parameters": [ { "name": "P", "type": "bool" },
          { "name": "P", "type": "float" } ], "layers": [ { "states": [ { "name": "S" } ] } ] })",
       "/parameters/1/name", "a second parameter named 'P'", true},
      {"condition on an unknown parameter", R"({ "layers": [ { "states": [
          { "name": "S", "transitions": [ { "to": "S", "conditions": [ { "parameter": "Jump" } ] } ] } ] } ] })",
       "/layers/0/states/0/transitions/0/conditions/0/parameter", "no parameter named 'Jump'",
       true},
      {"transition to an unknown state", R"({ "layers": [ { "states": [
          { "name": "S", "transitions": [ { "to": "T", "exit_time": 1 } ] } ] } ] })",
       "/layers/0/states/0/transitions/0/to", "no state named 'T'", true},
      {"transition that can never wait", R"({ "layers": [ { "states": [
          { "name": "S", "transitions": [ { "to": "S" } ] } ] } ] })",
       "/layers/0/states/0/transitions/0", "needs conditions or an exit time", true},
      {"float compared with is", R"({ "parameters": [ { "name": "F", "type": "float" } ],
          "layers": [ { "states": [ { "name": "S", "transitions": [
          { "to": "S", "conditions": [ { "parameter": "F", "is": true } ] } ] } ] } ] })",
       "/layers/0/states/0/transitions/0/conditions/0", "compares with 'greater' or 'less'", true},
      {"negative blend", R"({ "layers": [ { "states": [ { "name": "S", "transitions": [
          { "to": "S", "exit_time": 1, "blend": -1 } ] } ] } ] })",
       "/layers/0/states/0/transitions/0/blend", "0 or more", true},
      {"to_self outside the any-state list", R"({ "layers": [ { "states": [ { "name": "S",
          "transitions": [ { "to": "S", "exit_time": 1, "to_self": true } ] } ] } ] })",
       "/layers/0/states/0/transitions/0/to_self", "unknown key 'to_self'", true},
      {"unknown default state",
       R"({ "layers": [ { "default_state": "Nap", "states": [ { "name": "S" } ] } ] })",
       "/layers/0/default_state", "no state named 'Nap'", true},
      {"missing clip file",
       R"({ "layers": [ { "states": [ { "name": "S", "clip": "animation/none.clip.json" } ] } ] })",
       "/layers/0/states/0/clip", "cannot be loaded", true},
      {"behaviour without a message", R"({ "layers": [ { "states": [ { "name": "S",
          "behaviours": [ { "on_leave": "Ready" } ] } ] } ] })",
       "/layers/0/states/0/behaviours/0/on_leave", "unknown key 'on_leave'", true},
  };
  // A new name per row matters twice here: errors are matched by file, and a controller file is
  // read only once however often it is used, so a repeated path could return the previous row's
  // result.
  int n = 0;
  for (const BadFile& c : cases) {
    SCOPED_TRACE(c.label);
    const std::string path = "animation/bad" + std::to_string(n++) + ".controller.json";
    write(path, c.text);
    auto controller = assets().controller(world(), path);
    EXPECT_EQ(controller != nullptr, c.still_usable);
    expect_reported(path, c);
  }
}

TEST_F(AnimMalformedFilesTest, AnAnimatorOnABrokenControllerPlaysNothingAndKeepsRunning) {
  // The text breaks off inside the first state, so it is not JSON at all and no part of it can be
  // kept.
  write("animation/broken.controller.json", R"({ "layers": [ { "states": [ { "name": )");
  engine::Animator& a = add_animator("animation/broken.controller.json");
  engine::Animator& b = add_animator("animation/broken.controller.json", "Other");
  step(3);
  // Set twice on purpose: the count at the end of the test expects a single warning for the
  // repeated parameter.
  a.set_trigger("Punch");
  a.set_trigger("Punch");
  // With no controller the getters answer with neutral values: an empty state name, false and 0.
  EXPECT_EQ(a.current_state_name(), "");
  EXPECT_FALSE(a.get_bool("Anything"));
  EXPECT_EQ(b.normalized_time(), 0.0);
  // The file is read and reported once, however many Animators use it.
  EXPECT_EQ(log().count("animation/broken.controller.json:/: invalid JSON"), 1);
  EXPECT_EQ(log().count("no controller; parameter 'Punch' ignored"), 1);
}

TEST_F(AnimMalformedFilesTest, AControllerRunsWithoutThePiecesItCouldNotRead) {
  // A has two transitions on the same trigger, and the one listed first leads to a state that does
  // not exist. It must be dropped on loading so that "Go" reaches the second one, to B.
  write("animation/partial.controller.json", R"({
    "parameters": [ { "name": "Go", "type": "trigger" } ],
    "layers": [ { "states": [
      { "name": "A", "transitions": [
          { "to": "Nowhere", "conditions": [ { "parameter": "Go" } ] },
          { "to": "B", "conditions": [ { "parameter": "Go" } ] } ] },
      { "name": "B", "clip": "animation/ok.clip.json", "speed": -2 } ] } ] })");
  engine::Animator& a = add_animator("animation/partial.controller.json");
  a.set_trigger("Go");
  // A single frame both takes the transition and plays B for the full 0.1 s: 0.1 s at speed 1 over
  // a 1 s clip gives a normalized time of 0.1. At speed -2 it could not come out so.
  step();
  EXPECT_EQ(a.current_state_name(), "B");
  // Entered at the start of the frame; the unusable speed -2 fell back to 1.
  EXPECT_NEAR(a.normalized_time(), 0.1, 1e-9);
  // B is the second state of the only layer, hence states/1.
  EXPECT_TRUE(log().contains("partial.controller.json:/layers/0/states/1/speed: "));
}

}  // namespace
}  // namespace anim_test
