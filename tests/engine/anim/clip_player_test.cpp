// The clip player: play, cross-fade, is_playing, events and poses of named clips.

#include "engine/anim/anim_fixture.h"
#include "engine/anim/mannequin_skeleton.h"
#include "engine/core/engine.h"
#include "engine/data/content_loader.h"

namespace anim_test {
namespace {

// Plays two small clips on a mannequin skeleton and checks what the player reports, which events
// it raises and how it turns the head bone. The constructor writes the clips and starts a world
// with 0.1 s steps, so step counts translate directly into clip time. Tests get a player from
// add_player, or build one from scene JSON, then read the pose through head and the raised names
// through the EventRecorder on the same object.
class AnimClipPlayerTest : public AnimTest {
 protected:
  AnimClipPlayerTest() {
    write("animation/ui/fade_in.clip.json", R"({ "length": 0.3, "events": [
        { "time": 0, "operation": "Start" }, { "time": 0.3, "operation": "End" } ],
        "bones": { "head": [ { "time": 0, "rotation": [0, 0, 0] }, { "time": 0.3, "rotation": [0, 90, 0] } ] } })");
    write("animation/ui/spin.clip.json", R"({ "length": 1, "loop": true, "events": [
        { "time": 0.5, "operation": "Half" } ],
        "bones": { "head": [ { "time": 0, "rotation": [0, 0, 0] } ] } })");
    start_world(0.1);
  }

  engine::ClipPlayer& add_player() {
    engine::SceneObject& o = world().create_object("Fader");
    o.add_component<EventRecorder>();
    auto& p = o.add_component<engine::ClipPlayer>();
    p.clips = {{"fade_in", "animation/ui/fade_in.clip.json"},
               {"spin", "animation/ui/spin.clip.json"}};
    engine::build_mannequin_skeleton(o);
    return p;
  }
  static engine::SceneObject& head(engine::ClipPlayer& p) {
    return *p.object().find_child("hips/spine/head");
  }
  static EventRecorder& events(engine::ClipPlayer& p) { return *p.get_component<EventRecorder>(); }
};

TEST_F(AnimClipPlayerTest, AClipThatDoesNotLoopPlaysToItsEndOnce) {
  engine::ClipPlayer& p = add_player();
  EXPECT_FALSE(p.is_playing());
  ASSERT_TRUE(p.play("fade_in"));
  EXPECT_TRUE(p.is_playing("fade_in"));
  EXPECT_FALSE(p.is_playing("spin"));
  step(2);
  EXPECT_TRUE(p.is_playing("fade_in"));
  // Four steps make 0.4 s, past the clip's 0.3 s length, whereas the two before stopped at 0.2 s.
  step(2);
  EXPECT_FALSE(p.is_playing());
  // Running on after the end shows that neither event is raised again and that the head keeps its
  // last key.
  step(5);
  EXPECT_EQ(events(p).names(), (std::vector<std::string>{"Start", "End"}));
  EXPECT_TRUE(head(p).local_rotation().approx_equal(engine::Quat::euler(0, 90, 0)));
}

TEST_F(AnimClipPlayerTest, CrossFadeBlendsFromTheCurrentPose) {
  engine::ClipPlayer& p = add_player();
  p.play("fade_in");
  step(3);  // the head turned 90 degrees
  ASSERT_TRUE(p.cross_fade("spin", 0.4));
  EXPECT_TRUE(p.is_playing("spin"));
  step(2);  // half the fade toward the spin's 0 degrees
  EXPECT_TRUE(head(p).local_rotation().approx_equal(engine::Quat::euler(0, 45, 0)));
  // Five steps since the fade began make 0.5 s: the 0.4 s fade is over, leaving the spin's pose
  // alone, and the spin has just reached its "Half" event.
  step(3);
  EXPECT_TRUE(head(p).local_rotation().approx_equal(engine::Quat::identity()));
  EXPECT_EQ(events(p).count("Half"), 1);
}

TEST_F(AnimClipPlayerTest, AnUnknownClipIsLoggedOnceAndTheCurrentOneGoesOn) {
  engine::ClipPlayer& p = add_player();
  p.play("spin");
  EXPECT_FALSE(p.play("fade_out"));
  EXPECT_FALSE(p.cross_fade("fade_out", 0.2));
  EXPECT_TRUE(p.is_playing("spin"));
  // Both failed calls, play and cross_fade, share this single log line.
  EXPECT_EQ(log().count("no clip named 'fade_out'"), 1);
  p.stop();
  EXPECT_FALSE(p.is_playing());
  // One second would carry a running spin past "Half" at 0.5 s, so a count of zero shows that stop
  // really halted it.
  step(10);
  EXPECT_EQ(events(p).count("Half"), 0);
}

TEST_F(AnimClipPlayerTest, AScenePlayerStartsItsClipAndRaisesItsEventsOnItsObject) {
  ASSERT_TRUE(world().add_scene_from_json(R"({ "objects": [ { "name": "Fader", "components": [
      { "type": "AnimEventRecorder" },
      { "type": "ClipPlayer", "fields": {
          "clips": [ { "name": "fade_in", "clip": "animation/ui/fade_in.clip.json" } ],
          "play_on_start": "fade_in" } } ] } ] })"));
  EXPECT_TRUE(world().content().errors().empty());
  step(5);
  auto* recorder = world().find("Fader")->get_component<EventRecorder>();
  EXPECT_EQ(recorder->names(), (std::vector<std::string>{"Start", "End"}));
  EXPECT_FALSE(world().find("Fader")->get_component<engine::ClipPlayer>()->is_playing());
}

}  // namespace
}  // namespace anim_test
