// The component lifecycle and the order of work inside a frame.

#include <gmock/gmock.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "support/world_fixture.h"

namespace {

using ::testing::ElementsAre;
using testing_support::Journal;
using testing_support::Probe;
using testing_support::WorldTest;

// Records each phase of the frame in the journal.
class PhaseRecorder : public engine::Component {
 public:
  void fixed_update() override { add("fixed"); }
  void update() override {
    add("update");
    // The routines loop for good, so they are started only once; starting them on each update
    // would add another set of lines per frame.
    if (!started_routine_) {
      started_routine_ = true;
      start_routine(each_frame());
      start_routine(each_step());
      start_routine(at_frame_end());
    }
  }
  void late_update() override { add("late"); }
  void add(const std::string& what) { engine().statics<Journal>().add(what); }

 private:
  engine::Routine each_frame() {
    for (;;) {
      // Waits before it writes, so the frame that starts the routine gets no "routine" line from
      // it.
      co_await engine::next_frame();
      add("routine");
    }
  }
  engine::Routine each_step() {
    for (;;) {
      co_await engine::next_fixed_step();
      add("after-step");
    }
  }
  engine::Routine at_frame_end() {
    for (;;) {
      co_await engine::end_of_frame();
      add("end");
    }
  }
  bool started_routine_ = false;
};

// Stands in for the animation step: marks the journal in the animate phase.
class AnimateMarker : public engine::EngineSystem {
 public:
  explicit AnimateMarker(engine::Engine& e) : e_(e) {}
  // Written by a system rather than a component, which shows where the systems' work falls between
  // the components' own phases.
  void fixed_step(double) override { e_.statics<Journal>().add("simulate"); }
  void animate(double) override { e_.statics<Journal>().add("animate"); }

 private:
  engine::Engine& e_;
};

class LifecycleTest : public WorldTest {};

TEST_F(LifecycleTest, FrameRunsFixedStepsThenUpdatesThenRoutinesThenAnimationThenLateUpdates) {
  // 25 ms frames: one fixed step per frame, with a second one every fourth frame.
  make_engine({}, 0.025);
  world().add_system(std::make_unique<AnimateMarker>(world()));
  world().create_object("phases").add_component<PhaseRecorder>();
  step(1);  // start, first update starts the routines
  journal().lines.clear();
  // The first frame left 25 - 20 = 5 ms over, so this one has 30 ms to spend and still makes a
  // single fixed step. The double step would come in the fourth frame, at 40 ms.
  step(1);
  EXPECT_THAT(journal().lines, ElementsAre("fixed", "simulate", "after-step", "update", "routine",
                                           "animate", "late", "end"));
}

TEST_F(LifecycleTest, FixedStepsFollowScaledTimeAndStopAtTimeScaleZero) {
  add_probe("p").log_fixed_updates = true;
  step(60);  // 1 s at 60 fps = 50 steps of 0.02 s
  EXPECT_EQ(journal().count("p:fixed_update"), 50);
  journal().lines.clear();
  // At scale 0 no game time builds up, so no fixed step comes due, while update is called once per
  // frame regardless.
  world().time().set_time_scale(0);
  step(60);
  EXPECT_EQ(journal().count("p:fixed_update"), 0);
  EXPECT_EQ(journal().count("p:update"), 60) << "updates go on while paused";
  world().time().set_time_scale(0.2);
  journal().lines.clear();
  step(60);  // 0.2 s of game time
  EXPECT_EQ(journal().count("p:fixed_update"), 10);
}

TEST_F(LifecycleTest, AwakeAndEnableAtCreationStartBeforeFirstUpdate) {
  world().create_object("p").add_component<Probe>("p", false);
  // Awake and on_enable run inside add_component itself, before any frame; start waits for the
  // first frame.
  EXPECT_THAT(journal().lines, ElementsAre("p:awake", "p:on_enable"));
  step(2);
  EXPECT_THAT(journal().lines, ElementsAre("p:awake", "p:on_enable", "p:start", "p:update",
                                           "p:late_update", "p:update", "p:late_update"));
}

TEST_F(LifecycleTest, DisabledComponentIsAwakenedButNeitherEnabledNorStartedNorUpdated) {
  engine::SceneObject& o = world().create_object("o");
  o.set_active(false);
  Probe& p = o.add_component<Probe>("p");
  p.set_enabled(false);
  EXPECT_TRUE(journal().lines.empty()) << "nothing happens on an inactive object";
  // Waking depends on the object being active, enabling on the component's own flag as well, so
  // the disabled probe gets awake and nothing more.
  o.set_active(true);
  step(3);
  EXPECT_THAT(journal().lines, ElementsAre("p:awake"));
  p.set_enabled(true);
  step(1);
  // Index 1 puts on_enable straight after the awake from earlier, with no second awake in between.
  EXPECT_EQ(journal().index_of("p:on_enable"), 1);
  EXPECT_LT(journal().index_of("p:start"), journal().index_of("p:update"));
}

TEST_F(LifecycleTest, DeactivatingAParentDisablesChildrenAndReactivatingEnablesThemOnce) {
  Probe& parent = add_probe("parent");
  Probe& child = add_probe("child", &parent.object());
  step(1);
  journal().lines.clear();
  parent.object().set_active(false);
  EXPECT_FALSE(child.object().active_in_hierarchy());
  // Only the parent's own flag changed. The child keeps its flag, which is how it comes back by
  // itself when the parent is switched on again.
  EXPECT_TRUE(child.object().active_self());
  // Checked before the next step: the disable calls run inside set_active and do not wait for a
  // frame.
  EXPECT_EQ(journal().count("child:on_disable"), 1);
  step(1);
  EXPECT_EQ(journal().count("child:update"), 0);
  parent.object().set_active(true);
  EXPECT_EQ(journal().count("child:on_enable"), 1);
  EXPECT_EQ(journal().count("child:awake"), 0) << "awake happens once in a lifetime";
  EXPECT_EQ(journal().count("child:start"), 0) << "start happens once in a lifetime";
}

TEST_F(LifecycleTest, DestroyHappensAtTheEndOfTheFrameAndHandlesThenReadAsNone) {
  class Destroyer : public engine::Component {
   public:
    engine::ObjectRef victim;
    bool seen_alive_after_destroy = false;
    void update() override {
      // Once the victim is gone the handle gives null, so later updates do not destroy it again.
      if (engine::SceneObject* v = victim.get()) {
        engine().destroy(*v);
        seen_alive_after_destroy = victim.get() != nullptr;
      }
    }
  };
  Probe& victim = add_probe("victim");
  // A handle to the component next to the handle to its object, as both kinds must turn empty when
  // the object goes.
  engine::Ref<Probe> victim_ref(&victim);
  auto& d = world().create_object("d").add_component<Destroyer>();
  d.victim = victim.object().ref();
  step(1);
  EXPECT_TRUE(d.seen_alive_after_destroy) << "still there for the rest of the frame";
  EXPECT_FALSE(d.victim);
  EXPECT_FALSE(victim_ref);
  EXPECT_EQ(journal().count("victim:on_disable"), 1);
  EXPECT_EQ(journal().count("victim:on_destroy"), 1);
  EXPECT_LT(journal().index_of("victim:on_disable"), journal().index_of("victim:on_destroy"));
}

TEST_F(LifecycleTest, DestroyAfterDelayWaitsScaledSeconds) {
  Probe& p = add_probe("p");
  engine::ObjectRef ref = p.object().ref();
  step(1);
  world().destroy(p.object(), 0.5);
  // At 60 frames a second 0.5 s is 30 frames. After 29 the probe is alive, the 120 paused frames
  // add nothing, and two more bring the total to 31, one beyond the limit, so rounding cannot
  // decide the result.
  step(29);
  EXPECT_TRUE(ref);
  world().time().set_time_scale(0);
  step(120);
  EXPECT_TRUE(ref) << "a paused game does not run delayed destructions";
  world().time().set_time_scale(1);
  step(2);
  EXPECT_FALSE(ref);
}

TEST_F(LifecycleTest, DestroyingAParentDestroysItsChildren) {
  Probe& parent = add_probe("parent");
  Probe& child = add_probe("child", &parent.object());
  engine::ObjectRef child_ref = child.object().ref();
  world().destroy(parent.object());
  // No step in between: outside a frame a destruction is carried out at once, children included.
  EXPECT_FALSE(child_ref);
  EXPECT_EQ(journal().count("child:on_destroy"), 1);
  EXPECT_EQ(world().object_count(), 0u);
}

TEST_F(LifecycleTest, DestroyingOneComponentLeavesTheObject) {
  Probe& p = add_probe("p");
  auto& other = p.object().add_component<testing_support::RecordHolder>();
  engine::Ref<Probe> ref(&p);
  world().destroy(p);
  EXPECT_FALSE(ref);
  EXPECT_EQ(other.object().get_component<Probe>(), nullptr);
  EXPECT_EQ(other.object().components().size(), 1u);
}

// The frame's lists keep the gaps destructions leave until closing them up is worth it: over
// many frames of destructions and creations every live component is updated once a frame, in
// creation order, and the destroyed never again.
TEST_F(LifecycleTest, UpdatesStayInCreationOrderThroughDestructionsAndCreations) {
  class Marker : public engine::Component {
   public:
    explicit Marker(int id_) : id(id_) {}
    // Update writes the id and late_update its negative into one list held by the engine, so a
    // single comparison covers the order in both phases.
    void update() override { engine().statics<std::vector<int>>().push_back(id); }
    void late_update() override { engine().statics<std::vector<int>>().push_back(-id); }
    int id;
  };
  // The test's own model of what must still be updated. Erasing from the middle and adding at the
  // end keeps it in creation order.
  std::vector<std::pair<int, engine::ObjectRef>> alive;  // creation order
  int next_id = 1;
  auto create = [&] {
    engine::SceneObject& o = world().create_object("m" + std::to_string(next_id));
    o.add_component<Marker>(next_id);
    alive.emplace_back(next_id++, o.ref());
  };
  for (int i = 0; i < 60; ++i)
    create();
  step(1);
  // A fixed seed, so a failing frame comes up again in the next run.
  std::mt19937 random(7);
  for (int frame = 0; frame < 80; ++frame) {
    // A few destroyed (whole objects or just their marker), a few made.
    for (int k = 0; k < 3 && !alive.empty(); ++k) {
      const size_t victim = random() % alive.size();
      engine::SceneObject* o = alive[victim].second.get();
      if (random() % 2) {
        world().destroy(*o);
      } else {
        // The object stays in the world without its marker. It leaves the model all the same,
        // since nothing on it writes an id any more.
        world().destroy(*o->get_component<Marker>());
      }
      alive.erase(alive.begin() + static_cast<long>(victim));
    }
    for (int k = 0, made = static_cast<int>(random() % 4); k < made; ++k)
      create();
    step(1);  // the new ones start here
    auto& seen = world().statics<std::vector<int>>();
    // Drops what the starting frame wrote, so only the next frame is compared, in which each
    // living marker has already started.
    seen.clear();
    step(1);
    std::vector<int> expected;
    // All updates come before the first late update: with 1 and 3 alive the frame must give 1, 3,
    // -1, -3.
    for (const auto& [id, ref] : alive)
      expected.push_back(id);
    for (const auto& [id, ref] : alive)
      expected.push_back(-id);
    ASSERT_EQ(seen, expected) << "frame " << frame;
  }
}

TEST_F(LifecycleTest, ComponentAddedDuringUpdateStartsNextFrame) {
  class Spawner : public engine::Component {
   public:
    void update() override {
      if (done_) return;
      // Set before spawning, so the second step makes no further probe and the counts below stay
      // at one.
      done_ = true;
      engine().create_object("late").add_component<Probe>("late", false);
    }
    bool done_ = false;
  };
  world().create_object("s").add_component<Spawner>();
  step(1);
  EXPECT_EQ(journal().count("late:awake"), 1);
  EXPECT_EQ(journal().count("late:start"), 0);
  EXPECT_EQ(journal().count("late:update"), 0);
  step(1);
  EXPECT_EQ(journal().count("late:start"), 1);
  EXPECT_EQ(journal().count("late:update"), 1);
}

}  // namespace

// Removes its own object as soon as it wakes when told to, as a duplicate of a kept single
// instance does.
class SelfRemover : public engine::Component {
 public:
  static constexpr std::string_view kTypeName = "LifecycleTestSelfRemover";
  static void bind(engine::TypeBuilder<SelfRemover>& type) {
    // instantiate must carry this value over to the copy; the null results further down depend on
    // the copy waking with remove set.
    type.field("remove", &SelfRemover::remove);
  }
  void awake() override {
    // Between frames this destroys the object at once, while the engine is still waking its
    // components and children. The waking code must not touch any of them after awake returns.
    if (remove) engine().destroy(object());
  }
  bool remove = false;
};

TEST(LifecycleSelfRemoval, AnObjectThatRemovesItselfWhileWakingIsGoneAndNothingIsTouched) {
  engine::TypeRegistry::global().add<SelfRemover>();
  engine::Engine world;
  engine::SceneObject& doomed = world.create_object("doomed");
  // Held inactive while it is put together, so no component wakes before remove is set and the
  // later component and the child are in place.
  doomed.set_active(false);
  doomed.add_component<SelfRemover>().remove = true;
  doomed.add_component<PhaseRecorder>();  // would wake after the remover
  world.create_object("child", &doomed).add_component<PhaseRecorder>();
  doomed.set_active(true);  // wakes between frames, so the removal is at once
  EXPECT_EQ(world.find("doomed"), nullptr);
  EXPECT_EQ(world.find("child"), nullptr);

  engine::SceneObject& source = world.create_object("source");
  source.add_component<SelfRemover>().remove = true;  // awake has run: the source stays
  // The copy wakes inside instantiate and removes itself there, so there is no object left to
  // return. Both overloads have to report that as null.
  EXPECT_EQ(world.instantiate(source, engine::Vec3{1, 0, 0}, engine::Quat::identity()), nullptr);
  EXPECT_EQ(world.instantiate(source), nullptr);
  EXPECT_NE(world.find("source"), nullptr);
  // Two frames over the engine's lists, to show that the removed components left no entry behind
  // that is still called.
  world.run_frames(2);
}

namespace {
// In its update phase, adds systems made on first use, as a button's handler does when it
// reaches the application services for the first time.
class GrowingSystems : public engine::EngineSystem {
 public:
  explicit GrowingSystems(engine::Engine& e) : e_(e) {}
  void before_update() override {
    if (added_ < 40) {
      ++added_;
      // Added while the engine is walking its systems, so the list may have to move to larger
      // storage in the middle of the walk.
      e_.add_system(std::make_unique<AnimateMarker>(e_));
    }
  }

 private:
  engine::Engine& e_;
  int added_ = 0;
};
}  // namespace

TEST_F(LifecycleTest, ASystemAddedWhileTheSystemsRunJoinsFromThatPhaseOn) {
  world().add_system(std::make_unique<GrowingSystems>(world()));
  step(3);  // a grown list of systems is walked on, not read from freed memory
  journal().lines.clear();
  step(1);
  // One marker joins per frame, so the fourth frame ends with four. Four animate lines mean that
  // the marker added in this very frame already took part in its animate phase.
  EXPECT_EQ(std::count(journal().lines.begin(), journal().lines.end(), "animate"), 4);
}
