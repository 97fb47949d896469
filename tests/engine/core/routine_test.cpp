// Routines: waits, time scale, stopping, nesting.

#include <gmock/gmock.h>

#include "support/world_fixture.h"

namespace {

using ::testing::ElementsAre;
using testing_support::Journal;
using testing_support::WorldTest;

// Holds the routines the tests start. They leave marks in the Journal, so the order and the frame
// of each step can be read off afterwards.
class Waiter : public engine::Component {
 public:
  // Writes to the Journal kept in the engine's statics, so a new engine starts with an empty one.
  void add(const std::string& what) { engine().statics<Journal>().add(what); }

  engine::Routine scaled(double seconds) {
    add("begin");
    co_await engine::wait_seconds(seconds);
    add("scaled done");
  }
  engine::Routine real(double seconds) {
    co_await engine::wait_real_seconds(seconds);
    add("real done");
  }
  // Runs until it is stopped from outside. The name is taken by value because the coroutine
  // outlives the call that started it; a reference to a temporary string would dangle after the
  // first wait.
  engine::Routine ticker(std::string name) {
    for (int i = 0;; ++i) {
      add(name + " " + std::to_string(i));
      co_await engine::next_frame();
    }
  }
  engine::Routine until_flag() {
    // The condition captures this and is asked again while the routine waits, so the component has
    // to live as long as the wait.
    co_await engine::wait_until([this] { return flag; });
    add("flag seen");
  }
  // Waits once per round, so with n = 0 it ends without waiting at all.
  engine::Routine child(int n) {
    for (int i = 0; i < n; ++i) {
      add("child " + std::to_string(i));
      co_await engine::next_frame();
    }
  }
  // Awaits one routine that needs frames and one that does not, so both ways of returning to the
  // parent are used.
  engine::Routine parent() {
    add("parent before");
    co_await child(2);
    add("parent after");
    co_await child(0);
    add("parent end");
  }
  engine::Routine self_stopping() {
    add("self before");
    // Stopping does not cut off the running body: it goes on to the next co_await and is not
    // resumed from there.
    stop_all_routines();
    co_await engine::next_frame();
    add("self after");  // never reached
  }
  engine::Routine zero_wait() {
    co_await engine::wait_seconds(0);
    add("zero done");
  }

  bool flag = false;
};

class RoutineTest : public WorldTest {
 protected:
  // Creates the component on first use and returns the same one later, so a test can call it
  // repeatedly. After destroying the object a test must reset waiter_, or the next call would
  // return a dead component.
  Waiter& waiter() {
    if (!waiter_) waiter_ = &world().create_object("w").add_component<Waiter>();
    return *waiter_;
  }
  Waiter* waiter_ = nullptr;
};

TEST_F(RoutineTest, RunsAtOnceUpToItsFirstWaitThenResumesAfterScaledSeconds) {
  // start_routine runs the body at once, so "begin" is in the journal before any frame has passed.
  waiter().start_routine(waiter().scaled(0.5));
  EXPECT_THAT(journal().lines, ElementsAre("begin"));
  step(29);
  EXPECT_EQ(journal().count("scaled done"), 0);
  step(1);  // 30 frames of 1/60 s = 0.5 s
  EXPECT_EQ(journal().count("scaled done"), 1);
}

TEST_F(RoutineTest, TimeScaleZeroFreezesScaledWaitsButNotRealOnes) {
  waiter().start_routine(waiter().scaled(0.25));
  waiter().start_routine(waiter().real(0.25));
  world().time().set_time_scale(0);
  // 60 paused frames are one second of real time, enough for the real 0.25 s wait but adding
  // nothing to the scaled one. After that the scaled wait needs its full 15 frames; 16 are given.
  step(60);
  EXPECT_EQ(journal().count("scaled done"), 0);
  EXPECT_EQ(journal().count("real done"), 1);
  world().time().set_time_scale(1);
  step(16);
  EXPECT_EQ(journal().count("scaled done"), 1);
}

TEST_F(RoutineTest, SlowMotionStretchesScaledWaits) {
  // At scale 0.2 a frame adds 1/300 s of scaled time, so 0.1 s takes 30 frames. The checks stand
  // on either side of that, at 29 and 31 frames.
  world().time().set_time_scale(0.2);
  waiter().start_routine(waiter().scaled(0.1));  // 0.5 s of real time
  step(29);
  EXPECT_EQ(journal().count("scaled done"), 0);
  step(2);
  EXPECT_EQ(journal().count("scaled done"), 1);
}

TEST_F(RoutineTest, ZeroSecondWaitMeansNextFrame) {
  // Even a wait of zero gives up the rest of the current frame, so the mark is missing straight
  // after the start.
  waiter().start_routine(waiter().zero_wait());
  EXPECT_EQ(journal().count("zero done"), 0);
  step(1);
  EXPECT_EQ(journal().count("zero done"), 1);
}

TEST_F(RoutineTest, DeactivatingTheObjectStopsItsRoutinesForGood) {
  waiter().start_routine(waiter().ticker("t"));
  step(2);
  // "t 0" comes from the start and two frames add "t 1" and "t 2". Becoming active again must not
  // revive the ticker, and the scheduler must have let go of it.
  waiter().object().set_active(false);
  step(3);
  waiter().object().set_active(true);
  step(3);
  EXPECT_THAT(journal().lines, ElementsAre("t 0", "t 1", "t 2"));
  EXPECT_EQ(world().scheduler().routine_count(), 0u);
}

TEST_F(RoutineTest, DisablingTheComponentDoesNotStopItsRoutines) {
  waiter().start_routine(waiter().ticker("t"));
  // Unlike deactivating the object, disabling the component leaves the ticker running: two more
  // frames bring it to "t 2".
  waiter().set_enabled(false);
  step(2);
  EXPECT_EQ(journal().count("t 2"), 1);
}

TEST_F(RoutineTest, DestroyingTheObjectStopsItsRoutines) {
  waiter().start_routine(waiter().ticker("t"));
  world().destroy(waiter().object());
  waiter_ = nullptr;
  step(3);
  EXPECT_THAT(journal().lines, ElementsAre("t 0"));
}

// All three tickers log 0 at the start and one more number per frame. Stopping a after frame 1, b
// after frame 2 and c after frame 3 makes a 1, b 2 and c 3 their last lines.
TEST_F(RoutineTest, StopOneByIdOneByNameOrAll) {
  Waiter& w = waiter();
  const engine::RoutineId a = w.start_routine(w.ticker("a"));
  // The second argument gives the routine a name by which stop_routine can find it.
  w.start_routine(w.ticker("b"), "bee");
  w.start_routine(w.ticker("c"));
  step(1);
  w.stop_routine(a);
  EXPECT_FALSE(w.is_routine_running(a));
  step(1);
  w.stop_routine("bee");
  step(1);
  w.stop_all_routines();
  step(1);
  EXPECT_EQ(journal().count("a 1"), 1);
  EXPECT_EQ(journal().count("a 2"), 0);
  EXPECT_EQ(journal().count("b 2"), 1);
  EXPECT_EQ(journal().count("b 3"), 0);
  EXPECT_EQ(journal().count("c 3"), 1);
  EXPECT_EQ(journal().count("c 4"), 0);
}

TEST_F(RoutineTest, ARoutineThatStopsItselfEndsAtItsNextWait) {
  waiter().start_routine(waiter().self_stopping());
  step(2);
  EXPECT_THAT(journal().lines, ElementsAre("self before"));
}

TEST_F(RoutineTest, WaitUntilResumesTheFrameAfterTheConditionHolds) {
  waiter().start_routine(waiter().until_flag());
  step(3);
  EXPECT_EQ(journal().count("flag seen"), 0);
  // The flag is set between frames, and the routine notices it when the next frame asks the
  // condition.
  waiter().flag = true;
  step(1);
  EXPECT_EQ(journal().count("flag seen"), 1);
}

TEST_F(RoutineTest, AwaitingARoutineRunsItToTheEndFirst) {
  // child(2) waits twice and child(0) never, so three frames are enough for the whole chain.
  waiter().start_routine(waiter().parent());
  step(3);
  EXPECT_THAT(journal().lines,
              ElementsAre("parent before", "child 0", "child 1", "parent after", "parent end"));
}

TEST_F(RoutineTest, StoppingAParentStopsTheRoutineItAwaits) {
  const engine::RoutineId id = waiter().start_routine(waiter().parent());
  // Zero frames pass, so the child still sits at its first wait. If the stop reached only the
  // parent, the child would go on to write "child 1".
  step(0);
  waiter().stop_routine(id);
  step(3);
  EXPECT_THAT(journal().lines, ElementsAre("parent before", "child 0"));
}

TEST_F(RoutineTest, OperationReturningARoutineStartsItWhenCalledByName) {
  testing_support::Probe& p = add_probe("p");
  p.log_fixed_updates = false;
  journal().lines.clear();
  // Count logs its first number inside send_message, because the routine it returns is started
  // right there, and the object reports one receiver.
  EXPECT_EQ(p.object().send_message("Count", 2), 1);
  EXPECT_EQ(journal().count("p:count 0"), 1);
  step(1);
  EXPECT_EQ(journal().count("p:count 1"), 1);
  // No name was given at the start; the operation's own name serves as one.
  p.stop_routine("Count");
  EXPECT_EQ(world().scheduler().routine_count(), 0u)
      << "the routine runs under its operation's name";
}

}  // namespace
