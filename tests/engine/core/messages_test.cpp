// Named messages, delayed calls by name and class-wide events.

#include <gmock/gmock.h>

#include "engine/core/event.h"
#include "support/case_names.h"
#include "support/world_fixture.h"

namespace {

using ::testing::ElementsAre;
using testing_support::LoudProbe;
using testing_support::Probe;
using testing_support::WorldTest;

// Probe lines from the lifecycle land in the same journal as the operations under test, so the
// tests compare calls(), which leaves the lifecycle out, instead of the raw journal.
class MessagesTest : public WorldTest {
 protected:
  // Names the object and labels the probe alike, so a journal line such as "mid:Ping" tells which
  // object answered. Components added without this helper, such as LoudProbe below, switch
  // log_fixed_updates off by hand, since calls() would let fixed-update lines through.
  Probe& quiet_probe(const std::string& label, engine::SceneObject* parent = nullptr) {
    return world().create_object(label, parent).add_component<Probe>(label, false);
  }
  // Keeps the journal order and drops a line if a lifecycle name follows a colon anywhere in it.
  // The match is by substring: an operation whose name began with "start" or "update" would be
  // hidden too, while ":fixed_update" does not match ":update" and would stay.
  std::vector<std::string> calls() const {
    std::vector<std::string> out;
    for (const auto& l : const_cast<MessagesTest*>(this)->journal().lines) {
      const bool lifecycle =
          l.find(":awake") != std::string::npos || l.find(":on_enable") != std::string::npos ||
          l.find(":start") != std::string::npos || l.find(":update") != std::string::npos ||
          l.find(":late_update") != std::string::npos ||
          l.find(":on_disable") != std::string::npos || l.find(":on_destroy") != std::string::npos;
      if (!lifecycle) out.push_back(l);
    }
    return out;
  }
};

// send_message returns how many components ran the operation. Three components sit on the object,
// but RecordHolder has no Ping, so the count is 2, and the two probes answer in the order they
// were added.
TEST_F(MessagesTest, MessageReachesEveryComponentWithTheOperationAndNoReceiverIsNoError) {
  Probe& a = quiet_probe("a");
  a.object().add_component<Probe>("b", false);
  a.object().add_component<testing_support::RecordHolder>();
  EXPECT_EQ(a.object().send_message("Ping"), 2);
  EXPECT_EQ(a.object().send_message("NobodyHasThis", 3), 0);
  EXPECT_THAT(calls(), ElementsAre("a:Ping", "b:Ping"));
  EXPECT_TRUE(log().lines().empty()) << "a message without a receiver is no error";
}

// Both directions include the object the message is sent to. Upwards goes from leaf to root;
// broadcast visits a parent before its children.
TEST_F(MessagesTest, UpwardsReachesAncestorsAndBroadcastReachesDescendants) {
  Probe& root = quiet_probe("root");
  Probe& mid = quiet_probe("mid", &root.object());
  Probe& leaf = quiet_probe("leaf", &mid.object());
  leaf.object().send_message_upwards("TakeInt", 7);
  root.object().broadcast_message("Ping");
  EXPECT_THAT(calls(), ElementsAre("leaf:TakeInt 7", "mid:TakeInt 7", "root:TakeInt 7", "root:Ping",
                                   "mid:Ping", "leaf:Ping"));
}

// The enabled flag of a component does not matter to messages, but the active state of its object
// does: the count falls from 1 to 0 only after set_active(false).
TEST_F(MessagesTest, DisabledComponentsReceiveMessagesInactiveObjectsDoNot) {
  Probe& p = quiet_probe("p");
  p.set_enabled(false);
  EXPECT_EQ(p.object().send_message("Ping"), 1);
  p.object().set_active(false);
  EXPECT_EQ(p.object().send_message("Ping"), 0);
}

struct ArgumentCase {
  const char* name;
  const char* operation;
  engine::Value arg;
  const char* expected_call;  // nullptr: refused
};

class MessageArguments : public MessagesTest, public ::testing::WithParamInterface<ArgumentCase> {};

// Sending twice checks two rules at once. An accepted call must run both times, while a refused
// one must leave a single log line however often it is repeated.
TEST_P(MessageArguments, ConvertOnlyWhereItIsSafe) {
  Probe& p = quiet_probe("p");
  const ArgumentCase& c = GetParam();
  p.object().send_message(c.operation, c.arg);
  p.object().send_message(c.operation, c.arg);
  if (c.expected_call) {
    EXPECT_THAT(calls(), ElementsAre(c.expected_call, c.expected_call));
  } else {
    EXPECT_TRUE(calls().empty());
    EXPECT_EQ(log().count(std::string("operation '") + c.operation + "' of Probe cannot take"), 1)
        << "a wrong argument is logged once";
  }
}

// An int widens to float, and 4 prints as 4.000000 with six decimals. The other way is refused, as
// 1.5 would lose its fraction, and the text "4" is not parsed as a number. An operation without a
// parameter ignores a surplus argument, so Ping runs with 12, but a missing argument is refused by
// TakeString.
INSTANTIATE_TEST_SUITE_P(
    Table, MessageArguments,
    ::testing::Values(ArgumentCase{"IntToInt", "TakeInt", 4, "p:TakeInt 4"},
                      ArgumentCase{"IntToFloat", "TakeFloat", 4, "p:TakeFloat 4.000000"},
                      ArgumentCase{"FloatToFloat", "TakeFloat", 0.5f, "p:TakeFloat 0.500000"},
                      ArgumentCase{"TextToText", "TakeString", "hi", "p:TakeString hi"},
                      ArgumentCase{"IntToNoArgument", "Ping", 12, "p:Ping"},
                      ArgumentCase{"FloatRefusedByInt", "TakeInt", 1.5f, nullptr},
                      ArgumentCase{"TextRefusedByInt", "TakeInt", "4", nullptr},
                      ArgumentCase{"NothingRefusedByText", "TakeString", engine::Value{}, nullptr},
                      ArgumentCase{"IntRefusedByObject", "TakeObject", 3, nullptr}),
    testing_support::NameCase());

TEST_F(MessagesTest, ObjectArgumentsArriveAsObjects) {
  Probe& p = quiet_probe("p");
  engine::SceneObject& other = world().create_object("other");
  // The object travels wrapped in a Value; the probe writes its name, which shows that the same
  // kind of value came out at the other end.
  p.object().send_message("TakeObject", engine::Value(other));
  EXPECT_THAT(calls(), ElementsAre("p:TakeObject other"));
}

// Ping answers on LoudProbe as it does on Probe, beside its own Shout, which writes the volume.
// The label is set after add_component, so earlier lifecycle lines carry the old label, which
// calls() drops anyway.
TEST_F(MessagesTest, DerivedTypesInheritRegisteredOperations) {
  engine::SceneObject& o = world().create_object("o");
  auto& loud = o.add_component<LoudProbe>();
  loud.label = "loud";
  loud.log_fixed_updates = false;
  loud.volume = 11;
  o.send_message("Ping");
  o.send_message("Shout");
  EXPECT_THAT(calls(), ElementsAre("loud:Ping", "loud:Shout 11"));
}

TEST_F(MessagesTest, DelayedCallRunsAfterScaledSecondsAndCanBeCancelled) {
  Probe& p = quiet_probe("p");
  p.invoke("Ping", 0.5);
  EXPECT_TRUE(p.is_invoking("Ping"));
  // At 1/60 s a frame, 29 frames are about 0.483 s, just short of the 0.5 s delay; the next frame
  // reaches it.
  step(29);
  EXPECT_TRUE(calls().empty());
  step(1);
  EXPECT_THAT(calls(), ElementsAre("p:Ping"));
  // Without a name, is_invoking asks about any pending call of the component, so a call that has
  // run must no longer be listed.
  EXPECT_FALSE(p.is_invoking());

  p.invoke("Ping", 0.1);
  p.invoke("Ping", 0.2);
  // Delays count scaled time, so 60 frames at scale 0 bring neither the 0.1 s nor the 0.2 s call
  // closer. The one entry in calls() is the Ping from the first half.
  world().time().set_time_scale(0);
  step(60);
  EXPECT_EQ(calls().size(), 1u) << "paused: no delayed call falls due";
  world().time().set_time_scale(1);
  // Cancelling comes after the time scale is back at 1, so the 60 frames that follow would run
  // both pending calls if either were still there.
  p.cancel_invoke();
  step(60);
  EXPECT_EQ(calls().size(), 1u);
}

TEST_F(MessagesTest, CancelByNameLeavesOtherCalls) {
  Probe& p = quiet_probe("p");
  p.invoke("Ping", 0.1);
  p.invoke("Count", 0.1);
  p.cancel_invoke("Ping");
  // Ten frames are about 0.167 s, past both 0.1 s delays. The argument check for Count happens
  // when the call falls due, and its refusal is logged like that of a message.
  step(10);
  EXPECT_FALSE(p.is_invoking("Ping"));
  EXPECT_EQ(journal().count("p:Ping"), 0);
  EXPECT_EQ(journal().count("p:count 0"), 0) << "Count takes an int, so a plain call is refused";
  EXPECT_EQ(log().count("operation 'Count' of Probe cannot take nothing"), 1);
}

TEST_F(MessagesTest, DelayedCallsRunInTheOrderTheyFallDue) {
  Probe& p = quiet_probe("p");
  auto& loud = p.object().add_component<LoudProbe>();
  loud.label = "loud";
  loud.log_fixed_updates = false;
  // Shout is queued first but falls due at frame 12, Ping at frame 6, so order of due time and
  // order of queuing would give different results. The 1 is the volume LoudProbe starts with.
  loud.invoke("Shout", 0.2);
  p.invoke("Ping", 0.1);
  step(30);
  EXPECT_THAT(calls(), ElementsAre("p:Ping", "loud:Shout 1"));
}

TEST_F(MessagesTest, RepeatingDelayedCallRepeatsUntilCancelled) {
  Probe& p = quiet_probe("p");
  // The first number is the delay to the first call, the second the gap between calls. That gives
  // frames 30, 45 and 60, so the third call falls on the last frame stepped.
  p.invoke_repeating("Ping", 0.5, 0.25);
  step(60);  // due at 0.5 and 0.75 and 1.0 s
  EXPECT_EQ(calls().size(), 3u);
  p.cancel_invoke("Ping");
  step(60);
  EXPECT_EQ(calls().size(), 3u);
}

TEST_F(MessagesTest, DelayedCallOfADestroyedComponentIsDropped) {
  Probe& p = quiet_probe("p");
  p.invoke("Ping", 0.1);
  // The object is destroyed before the 0.1 s have passed. The pending call must vanish without a
  // log line, since its target is gone rather than wrong.
  world().destroy(p.object());
  step(30);
  EXPECT_TRUE(calls().empty());
  EXPECT_TRUE(log().lines().empty());
}

TEST_F(MessagesTest, UnknownDelayedOperationIsLoggedOnce) {
  Probe& p = quiet_probe("p");
  // Both calls fall due within the ten frames, so the unknown name is met twice but must be logged
  // once.
  p.invoke("Missing", 0);
  p.invoke("Missing", 0.05);
  step(10);
  EXPECT_EQ(log().count("Probe has no operation 'Missing'"), 1);
}

TEST_F(MessagesTest, EventsDeliverInSubscriptionOrderAndSurviveChangesDuringDelivery) {
  engine::Event<int> event;
  std::vector<std::string> got;
  // Declared before the first handler because that handler captures it by reference; the real id
  // is filled in below, before any delivery starts.
  engine::SubscriptionId second = 0;
  event.subscribe([&](int v) {
    got.push_back("first " + std::to_string(v));
    event.unsubscribe(second);
    event.subscribe([&](int w) { got.push_back("late " + std::to_string(w)); });
  });
  second = event.subscribe([&](int v) { got.push_back("second " + std::to_string(v)); });
  event.subscribe([&](int v) { got.push_back("third " + std::to_string(v)); });
  // The first handler removes the second before its turn, so "second 1" is missing, and adds a
  // late one, which must wait for the next delivery. In round two the unsubscribe finds nothing
  // left to remove, and another late handler is added, so just the one from round one prints "late
  // 2".
  event.invoke(1);
  EXPECT_THAT(got, ElementsAre("first 1", "third 1"));
  got.clear();
  event.invoke(2);
  EXPECT_THAT(got, ElementsAre("first 2", "third 2", "late 2"));
}

TEST_F(MessagesTest, EventDropsSubscribersWhoseOwnerIsDestroyed) {
  engine::Event<> event;
  int calls_made = 0;
  Probe& p = quiet_probe("p");
  // Passing the probe as owner ties the subscription to its life. The second invoke must neither
  // call the handler nor keep the entry, so the count ends at zero without an unsubscribe.
  event.subscribe(p, [&] { ++calls_made; });
  event.invoke();
  world().destroy(p.object());
  event.invoke();
  EXPECT_EQ(calls_made, 1);
  EXPECT_EQ(event.subscriber_count(), 0u);
}

TEST_F(MessagesTest, StaticsAreOnePerEngine) {
  struct Counter {
    int value = 0;
  };
  // statics gives one value per type, built with its defaults on first use and the same one on
  // later calls. make_engine replaces the engine, so the stored 5 goes with the old one.
  world().statics<Counter>().value = 5;
  EXPECT_EQ(world().statics<Counter>().value, 5);
  make_engine({});
  EXPECT_EQ(world().statics<Counter>().value, 0) << "a new engine starts fresh";
}

}  // namespace
