// Contact and trigger callbacks, layer switches and destruction during callbacks.

#include <gmock/gmock.h>

#include "physics_fixture.h"
#include "support/case_names.h"

namespace physics_testing {
namespace {

using namespace engine;
using ::testing::FloatNear;

// Drives a small world with hand-placed bodies and reads back what the contact callbacks reported.
// Recorders attached with listen() write journal lines such as "zone:trigger_enter Runner", made
// of the listener's label, the event and the other object's name; lines() counts them and
// index_of() gives their order. Bodies and listeners are set up before stepping, since the events
// come out of the simulation steps. Later tests change layers, enabled states or trigger flags
// between steps, or destroy an object from within a callback, and then check both the journal and
// where the bodies ended up.
TEST_F(PhysicsTest, TriggerEnterAndExitComeOnceEachToBothSides) {
  BoxCollider& zone = add_box("Zone", {0, 1, 0}, {2, 2, 2});
  zone.set_is_trigger(true);
  Rigidbody& runner = add_sphere_body("Runner", {-4, 1, 0}, 0.4f);
  runner.set_use_gravity(false);
  runner.set_velocity({4, 0, 0});
  listen(zone.object(), "zone");
  listen(runner.object(), "runner");
  step_seconds(3);
  EXPECT_GT(runner.object().position().x, 4.0f) << "a trigger does not stop the body";
  EXPECT_EQ(lines("zone:trigger_enter Runner"), 1);
  EXPECT_EQ(lines("zone:trigger_exit Runner"), 1);
  EXPECT_EQ(lines("runner:trigger_enter Zone"), 1);
  EXPECT_EQ(lines("runner:trigger_exit Zone"), 1);
  EXPECT_GT(lines("zone:trigger_stay Runner"), 5);
  EXPECT_LT(journal().index_of("zone:trigger_enter Runner"),
            journal().index_of("zone:trigger_stay Runner"));
  EXPECT_LT(journal().index_of("zone:trigger_stay Runner"),
            journal().index_of("zone:trigger_exit Runner"));
  EXPECT_EQ(lines("zone:collision_enter Runner"), 0);
}

// The ground's top is at y 0 and the zone spans y -1 to 1, so the two really do overlap. The
// silence therefore comes from neither having a Rigidbody, not from distance.
TEST_F(PhysicsTest, StaticCollidersAndTriggersWithoutBodiesReportNothingToEachOther) {
  add_ground(0);
  BoxCollider& zone = add_box("Zone", {0, 0, 0}, {2, 2, 2});
  zone.set_is_trigger(true);
  listen(zone.object(), "zone");
  step_seconds(0.5);
  EXPECT_TRUE(journal().lines.empty());
}

TEST_F(PhysicsTest, ABodyLandingOnTheGroundReportsEnterThenStayToBothObjects) {
  BoxCollider& ground = add_ground(0);
  Rigidbody& ball = add_sphere_body("Ball", {0, 2, 0}, 0.5f);
  ContactRecorder& on_ball = listen(ball.object(), "ball");
  listen(ground.object(), "ground");
  // The ball's bottom starts 1.5 above the ground and lands after about 0.55 s at 9.81, which
  // leaves well over a second of resting contact for the stay count.
  step_seconds(2);
  EXPECT_EQ(lines("ball:collision_enter Ground"), 1);
  EXPECT_EQ(lines("ground:collision_enter Ball"), 1);
  EXPECT_GT(lines("ball:collision_stay Ground"), 10);
  EXPECT_EQ(lines("ball:collision_exit Ground"), 0);
  // A reference into the recorder, not a copy, so these checks come before the ball is lifted and
  // further events arrive. The fields are seen from the listener: collider and object are the
  // other side, this_collider is its own.
  const Collision& c = on_ball.last;
  EXPECT_EQ(c.collider, &ground);
  // The ground has a collider but no body, so a handler must expect null here.
  EXPECT_EQ(c.rigidbody, nullptr);
  EXPECT_EQ(c.object, &ground.object());
  EXPECT_EQ(c.this_collider, ball.get_component<SphereCollider>());
  ASSERT_FALSE(c.contacts.empty());
  EXPECT_THAT(c.contacts.front().normal.y, FloatNear(1, 0.01f)) << "from the ground to the ball";
  EXPECT_THAT(c.contacts.front().point.y, FloatNear(0, 0.05f));
  // Lifted away, the pair ends with one exit.
  ball.set_position({0, 5, 0});
  // The exit comes from stepping, not from set_position itself. Three steps are too short for the
  // ball to fall back 4.5 units.
  step(3);
  EXPECT_EQ(lines("ball:collision_exit Ground"), 1);
  EXPECT_EQ(lines("ground:collision_exit Ball"), 1);
}

// The physics calls a registered component only with the contact hooks its type (or a base
// between it and Component) overrides; those it must hear.
class LandingCounter : public Component {
 public:
  static constexpr std::string_view kTypeName = "LandingCounter";
  static void bind(TypeBuilder<LandingCounter>&) {}
  void on_collision_enter(const Collision&) override { ++landings; }
  void on_trigger_stay(Collider&) override { ++inside; }
  int landings = 0, inside = 0;
};
// Overrides no hook itself. Its hooks must be found through RegisteredBase, which is the case this
// type exists to cover.
class DerivedLandingCounter : public LandingCounter {
 public:
  static constexpr std::string_view kTypeName = "DerivedLandingCounter";
  using RegisteredBase = LandingCounter;
  static void bind(TypeBuilder<DerivedLandingCounter>&) {}
};

TEST_F(PhysicsTest, ARegisteredTypeHearsTheContactHooksItsTypeOrABaseOverrides) {
  world().types().add<LandingCounter>();
  world().types().add<DerivedLandingCounter>();
  add_ground(0);
  // The zone covers x -1.5 to 1.5 and y -0.5 to 2.5. The ball at x 0 comes to rest at y 0.5 inside
  // it, while the other at x 4 reaches no nearer than 3.5.
  BoxCollider& zone = add_box("Zone", {0, 1, 0}, {3, 3, 3});
  zone.set_is_trigger(true);
  Rigidbody& ball = add_sphere_body("Ball", {0, 2, 0}, 0.5f);
  Rigidbody& other = add_sphere_body("Other", {4, 2, 0}, 0.5f);
  auto& counter = ball.object().add_component<LandingCounter>();
  auto& derived = other.object().add_component<DerivedLandingCounter>();
  // One bit for each overridden hook. The derived type must show the same two bits, and no others,
  // although it declares neither method.
  const uint8_t expected = Component::kCollisionEnterHook | Component::kTriggerStayHook;
  EXPECT_EQ(counter.contact_hooks(), expected);
  EXPECT_EQ(derived.contact_hooks(), expected);
  step_seconds(1);
  EXPECT_EQ(counter.landings, 1);
  EXPECT_EQ(derived.landings, 1);
  EXPECT_GT(counter.inside, 10) << "the ball rests inside the zone";
  EXPECT_EQ(derived.inside, 0) << "the other ball lands outside it";
}

// The foot has a collider but no Rigidbody of its own, so it belongs to the root's body. One
// landing must reach both the object with the body and the object with the collider, and
// this_collider still names the foot.
TEST_F(PhysicsTest, ContactsOfChildCollidersReachTheBodyObject) {
  add_ground(0);
  SceneObject& root = world().create_object("Unit");
  root.set_position({0, 2, 0});
  root.add_component<Rigidbody>().set_constraints(RigidbodyConstraints::kFreezeRotation);
  BoxCollider& foot = add_box("Foot", {0, 1.5f, 0}, {1, 1, 1}, &root);
  listen(root, "root");
  ContactRecorder& on_foot = listen(foot.object(), "foot");
  step_seconds(1.5);
  EXPECT_EQ(lines("root:collision_enter Ground"), 1);
  EXPECT_EQ(lines("foot:collision_enter Ground"), 1);
  EXPECT_EQ(on_foot.last.this_collider, &foot);
}

// The two switches say when the layer pair is turned off, before the first step or after the body
// has landed; falls_through is the outcome expected of them.
struct SwitchCase {
  const char* name;
  bool switch_off_at_start;
  bool switch_off_later;
  bool falls_through;
};

class LayerSwitch : public PhysicsTest, public ::testing::WithParamInterface<SwitchCase> {};

TEST_P(LayerSwitch, ASwitchedOffLayerPairPassesThrough) {
  const SwitchCase& c = GetParam();
  const int player = 8, floor = 11;
  BoxCollider& ground = add_ground(0);
  ground.object().set_layer(floor);
  Rigidbody& body = add_capsule_body("Unit", {0, 1, 0});
  body.object().set_layer(player);
  listen(body.object(), "unit");
  // Done before any step, so no contact ever begins and the journal must hold no enter.
  if (c.switch_off_at_start) physics().set_layers_collide(player, floor, false);
  step_seconds(1);
  if (c.switch_off_later) {
    EXPECT_EQ(lines("unit:collision_enter Ground"), 1);
    physics().ignore_layer_collision(floor, player);  // either order names the same pair
    EXPECT_FALSE(physics().layers_collide(player, floor));
  }
  step_seconds(1.5);
  if (c.falls_through) {
    // From rest at y 0, 1.5 s of free fall covers about 11 units, so -3 leaves a wide margin even
    // for the body that had already landed.
    EXPECT_LT(body.object().position().y, -3.0f);
  } else {
    EXPECT_THAT(body.object().position().y, FloatNear(0, 0.05f));
  }
  if (c.switch_off_later) {
    // Switching the layers off under a resting body ends the contact with a normal exit, unlike
    // destroying or disabling a collider, which ends it without one.
    EXPECT_EQ(lines("unit:collision_exit Ground"), 1);
  }
  if (c.switch_off_at_start) {
    EXPECT_EQ(lines("unit:collision_enter Ground"), 0);
  }
  // Queries do not care about the collision matrix.
  EXPECT_TRUE(physics().raycast({0, 10, 0}, Vec3::down(), 20, LayerMask::of(floor)));
}

INSTANTIATE_TEST_SUITE_P(Cases, LayerSwitch,
                         ::testing::Values(SwitchCase{"Collides", false, false, false},
                                           SwitchCase{"OffFromStart", true, false, true},
                                           SwitchCase{"OffWhileResting", false, true, true}),
                         testing_support::NameCase());

TEST_F(PhysicsTest, ALayerPairSwitchedBackOnCollidesAgain) {
  const int a = 3, b = 4;
  BoxCollider& ground = add_ground(0);
  ground.object().set_layer(a);
  Rigidbody& ball = add_sphere_body("Ball", {0, 0.5f, 0}, 0.5f);
  ball.object().set_layer(b);
  physics().set_layers_collide(a, b, false);
  step_seconds(0.25);
  // The ball starts just touching the ground. In 0.25 s it falls about 0.31, from 0.5 to roughly
  // 0.19, which is only possible if the pair is ignored.
  EXPECT_LT(ball.object().position().y, 0.3f);
  physics().set_layers_collide(a, b, true);
  // By now the ball is sunk in the ground. It is lifted clear and stopped so that the check covers
  // a fresh landing, not a push out of an overlap.
  ball.set_position({0, 2, 0});
  ball.set_velocity(Vec3::zero());
  step_seconds(1.5);
  EXPECT_THAT(ball.object().position().y, FloatNear(0.5f, 0.03f));
}

// Destroys its own object on the first contact.
class SelfDestruct : public Component {
 public:
  int calls = 0;
  void on_collision_enter(const Collision&) override {
    ++calls;
    engine().destroy(object());
  }
};

TEST_F(PhysicsTest, DestroyingAnObjectInACallbackRemovesItsBodyAndItsCallbacks) {
  BoxCollider& ground = add_ground(0);
  listen(ground.object(), "ground");
  Rigidbody& doomed = add_sphere_body("Doomed", {0, 1, 0}, 0.5f);
  auto& self_destruct = doomed.object().add_component<SelfDestruct>();
  ContactRecorder& witness = listen(doomed.object(), "doomed");
  (void)witness;
  // Taken before stepping because the doomed and self_destruct references are no longer usable
  // once the object is gone, while the ref can still be tested and then reads false.
  const ObjectRef doomed_ref = doomed.object().ref();
  Rigidbody& survivor = add_sphere_body("Survivor", {3, 1, 0}, 0.5f);
  listen(survivor.object(), "survivor");
  EXPECT_EQ(self_destruct.calls, 0);
  step_seconds(2);
  EXPECT_FALSE(doomed_ref) << "gone at the end of the frame of its first contact";
  EXPECT_EQ(lines("doomed:collision_enter Ground"), 1) << "the same step's listeners still hear it";
  EXPECT_EQ(lines("doomed:collision_stay Ground"), 0);
  EXPECT_EQ(lines("ground:collision_enter Doomed"), 1);
  EXPECT_EQ(lines("ground:collision_stay Doomed"), 0);
  EXPECT_EQ(lines("ground:collision_exit Doomed"), 0) << "a destroyed collider just drops out";
  EXPECT_GT(lines("survivor:collision_stay Ground"), 10) << "the others carry on";
  // The sphere reaches down to y -0.1 and so touches the ground. It would also hit the doomed
  // ball's resting place, so finding only the ground shows that the body has left the world.
  EXPECT_THAT(names_of(physics().overlap_sphere({0, 0.5f, 0}, 0.6f)),
              ::testing::ElementsAre("Ground"));
}

TEST_F(PhysicsTest, DisablingAColliderInsideATriggerEndsItsEventsWithoutExit) {
  BoxCollider& zone = add_box("Zone", {0, 1, 0}, {4, 4, 4});
  zone.set_is_trigger(true);
  listen(zone.object(), "zone");
  Rigidbody& item = add_sphere_body("Item", {0, 1, 0}, 0.3f);
  item.set_use_gravity(false);
  step_seconds(0.2);
  EXPECT_EQ(lines("zone:trigger_enter Item"), 1);
  item.get_component<SphereCollider>()->set_enabled(false);
  // Counted after disabling but before stepping, so a single further stay would change the number.
  const int stays = lines("zone:trigger_stay Item");
  step_seconds(0.5);
  EXPECT_EQ(lines("zone:trigger_stay Item"), stays);
  EXPECT_EQ(lines("zone:trigger_exit Item"), 0);
  item.get_component<SphereCollider>()->set_enabled(true);
  step_seconds(0.2);
  EXPECT_EQ(lines("zone:trigger_enter Item"), 2) << "enabled again inside, it enters again";
}

TEST_F(PhysicsTest, AWallTurnedIntoATriggerUnderABodyPressingOnItLetsItInWithAnEnter) {
  BoxCollider& gate = add_box("Gate", {0, 1, 0}, {0.5f, 2, 4});
  Rigidbody& runner = add_sphere_body("Runner", {-1, 1, 0}, 0.4f);
  runner.set_use_gravity(false);
  listen(gate.object(), "gate");
  for (int i = 0; i < 30; ++i) {  // pushed against the gate until it gives way
    // Set again before each step, because the contact takes away the speed towards the gate. The
    // gate's face is at x -0.25 and the radius is 0.4, so the centre is held near -0.65.
    runner.set_velocity({2, 0, 0});
    step();
  }
  EXPECT_EQ(lines("gate:collision_enter Runner"), 1);
  EXPECT_LT(runner.object().position().x, -0.5f) << "held by the solid gate";
  gate.set_is_trigger(true);
  for (int i = 0; i < 60; ++i) {
    runner.set_velocity({2, 0, 0});
    step();
  }
  EXPECT_EQ(lines("gate:collision_exit Runner"), 1);
  EXPECT_EQ(lines("gate:trigger_enter Runner"), 1) << "the touch goes on as a trigger's";
  // The solid contact has to close before the trigger one opens, so a listener does not see the
  // runner in both states at once.
  EXPECT_LT(journal().index_of("gate:collision_exit Runner"),
            journal().index_of("gate:trigger_enter Runner"));
  // The overlap ends once the centre is past 0.65, so a body beyond x 1 must also have produced
  // the trigger exit.
  EXPECT_GT(runner.object().position().x, 1.0f) << "and the body passes";
  EXPECT_EQ(lines("gate:trigger_exit Runner"), 1);
}

}  // namespace
}  // namespace physics_testing
