// Scene objects: hierarchy, transforms, lookups, handles and copies.

#include <gmock/gmock.h>

#include "support/world_fixture.h"

namespace {

using engine::Quat;
using engine::Vec3;
using testing_support::Probe;
using testing_support::RecordHolder;
using testing_support::WorldTest;

// Compares with a tolerance because rotations through quaternions leave rounding errors, such as a
// tiny x where the exact answer is 0.
void expect_near(Vec3 a, Vec3 b, float tolerance = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, tolerance);
  EXPECT_NEAR(a.y, b.y, tolerance);
  EXPECT_NEAR(a.z, b.z, tolerance);
}

class ObjectsTest : public WorldTest {};

TEST_F(ObjectsTest, ChildWorldPlacementFollowsParentPositionRotationAndScale) {
  engine::SceneObject& parent = world().create_object("parent");
  engine::SceneObject& child = world().create_object("child", &parent);
  parent.set_position({10, 0, 0});
  parent.set_rotation(Quat::euler(0, 90, 0));
  parent.set_local_scale({2, 2, 2});
  child.set_local_position({0, 0, 1});
  // +z turned 90 degrees about y is +x; scaled by 2.
  expect_near(child.position(), {12, 0, 0});
  // The parent's scale of 2 must not stretch the direction: forward keeps length 1.
  expect_near(child.forward(), {1, 0, 0});
  // Here the world position is given and the local one derived. The offset from the parent is (0,
  // 5, 0); the turn about y leaves it alone and dividing by the scale of 2 gives 2.5.
  child.set_position({10, 5, 0});
  expect_near(child.local_position(), {0, 2.5f, 0});
  expect_near(parent.inverse_transform_point(child.position()), child.local_position());
}

// With true, or with the second argument left out, set_parent rewrites the local values so that
// the object stays put in the world. With false it keeps the local values and the object jumps.
TEST_F(ObjectsTest, ReparentingKeepsWorldPlacementUnlessAskedNotTo) {
  engine::SceneObject& a = world().create_object("a");
  engine::SceneObject& b = world().create_object("b");
  engine::SceneObject& c = world().create_object("c");
  a.set_position({1, 2, 3});
  b.set_position({-4, 0, 0});
  b.set_rotation(Quat::euler(0, 180, 0));
  a.set_parent(&b, true);
  expect_near(a.position(), {1, 2, 3});
  // The half turn of b about y maps (1, 0, 0) to (-1, 0, 0); adding b's position of (-4, 0, 0)
  // gives (-5, 0, 0).
  c.set_local_position({1, 0, 0});
  c.set_parent(&b, false);
  expect_near(c.position(), {-5, 0, 0});
  a.set_parent(nullptr);
  expect_near(a.position(), {1, 2, 3});
}

// Accepting this would close a loop in which a and b are each other's parent, and any walk up to
// the root would never end. The request is logged and the hierarchy stays as it was.
TEST_F(ObjectsTest, CannotParentUnderOwnDescendant) {
  engine::SceneObject& a = world().create_object("a");
  engine::SceneObject& b = world().create_object("b", &a);
  a.set_parent(&b);
  EXPECT_EQ(a.parent(), nullptr);
  EXPECT_EQ(b.parent(), &a);
  EXPECT_TRUE(log().contains("cannot parent 'a' under its own descendant 'b'"));
}

TEST_F(ObjectsTest, LookupsByNamePathTagAndTypeSeeOnlyActiveObjects) {
  engine::SceneObject& player = world().create_object("Player");
  player.set_tag("Player");
  engine::SceneObject& model = world().create_object("Model", &player);
  model.add_component<Probe>().label = "model";
  engine::SceneObject& enemy1 = world().create_object("Enemy");
  enemy1.set_tag("Enemy");
  engine::SceneObject& enemy2 = world().create_object("Enemy");
  enemy2.set_tag("Enemy");
  enemy2.add_component<Probe>();

  EXPECT_EQ(world().find("Player"), &player);
  // A slash walks from a parent to its child, so the path names both objects.
  EXPECT_EQ(world().find("Player/Model"), &model);
  EXPECT_EQ(player.find_child("Model"), &model);
  EXPECT_EQ(world().find_with_tag("Player"), &player);
  EXPECT_THAT(world().find_all_with_tag("Enemy"), ::testing::ElementsAre(&enemy1, &enemy2));
  EXPECT_EQ(world().find_objects_of_type<Probe>().size(), 2u);
  // The player has no Probe itself, so the search goes down to the model. The upward search starts
  // at the object it is called on, so the model finds its own Probe.
  EXPECT_EQ(player.get_component_in_children<Probe>(), model.get_component<Probe>());
  EXPECT_EQ(model.get_component_in_parent<Probe>(), model.get_component<Probe>());

  // From here the same lookups must skip inactive objects. Passing true to
  // get_component_in_children is the way to reach them, and of the two probes only the one on
  // enemy2 is still found by type.
  enemy1.set_active(false);
  model.set_active(false);
  EXPECT_THAT(world().find_all_with_tag("Enemy"), ::testing::ElementsAre(&enemy2));
  EXPECT_EQ(world().find("Player/Model"), nullptr);
  EXPECT_EQ(player.get_component_in_children<Probe>(), nullptr);
  EXPECT_NE(player.get_component_in_children<Probe>(true), nullptr);
  EXPECT_EQ(world().find_objects_of_type<Probe>().size(), 1u);
}

TEST_F(ObjectsTest, LookupsByTagFollowRetaggingDestructionAndCopiesInCreationOrder) {
  engine::SceneObject& first = world().create_object("first");
  engine::SceneObject& second = world().create_object("second");
  second.set_tag("Enemy");
  engine::SceneObject& third = world().create_object("third");
  third.set_tag("Enemy");
  first.set_tag("Enemy");  // tagged last, made first: found first, as a scan of the scene finds
  EXPECT_EQ(world().find_with_tag("Enemy"), &first);
  EXPECT_THAT(world().find_all_with_tag("Enemy"), ::testing::ElementsAre(&first, &second, &third));

  // Changing the tag must take the object out of the old tag's results as well as put it into the
  // new one's.
  second.set_tag("Player");
  EXPECT_THAT(world().find_all_with_tag("Enemy"), ::testing::ElementsAre(&first, &third));
  EXPECT_EQ(world().find_with_tag("Player"), &second);

  // Lookups have to skip the object from the moment destroy is called, before a frame has passed;
  // the step afterwards checks that the result stays the same once the frame has run.
  world().destroy(first);
  EXPECT_EQ(world().find_with_tag("Enemy"), &third) << "one being destroyed is not found";
  step();
  EXPECT_THAT(world().find_all_with_tag("Enemy"), ::testing::ElementsAre(&third));

  // A copy takes over the tag of its original and, being made last, comes last.
  engine::SceneObject* copy = world().instantiate(third);
  EXPECT_THAT(world().find_all_with_tag("Enemy"), ::testing::ElementsAre(&third, copy));
  // Setting the default tag by name must count the same as never having had another. The objects
  // left are second, third and the copy, so the expected number is 3 - 2 = 1.
  second.set_tag("Untagged");
  EXPECT_EQ(world().find_with_tag("Player"), nullptr);
  EXPECT_EQ(world().find_all_with_tag("Untagged").size(), world().object_count() - 2)
      << "every object but the two enemies";
}

// A second object with the same kind of component is created straight after the destruction, when
// it could take over the freed slot. The old handles must still read as none instead of pointing
// at the newcomer.
TEST_F(ObjectsTest, HandlesReadAsNoneAfterDestructionEvenWhenTheSlotIsReused) {
  engine::SceneObject& first = world().create_object("first");
  auto& probe = first.add_component<Probe>();
  engine::ObjectRef object_ref = first.ref();
  engine::Ref<Probe> component_ref(&probe);
  world().destroy(first);
  engine::SceneObject& second = world().create_object("second");
  second.add_component<Probe>();
  EXPECT_FALSE(object_ref);
  EXPECT_FALSE(component_ref);
  EXPECT_EQ(object_ref.get(), nullptr);
}

// References are planted in the forms a component can hold: a single object, a list, a component,
// and a field of a record inside a list. Those that point into the copied tree must move to the
// matching part of the copy; the one to the outside object must stay.
TEST_F(ObjectsTest, CopyRemapsReferencesInsideTheCopyAndKeepsOutsideOnes) {
  engine::SceneObject& outside = world().create_object("outside");
  engine::SceneObject& original = world().create_object("enemy");
  engine::SceneObject& hand = world().create_object("hand", &original);
  auto& brain = original.add_component<Probe>();
  brain.label = "brain";
  brain.number = 42;
  brain.target = hand.ref();
  brain.targets = {outside.ref(), hand.ref()};
  auto& hand_probe = hand.add_component<Probe>();
  hand_probe.label = "hand";
  brain.partner = &hand_probe;
  auto& records = original.add_component<RecordHolder>();
  records.records.push_back({"punch", 5, hand.ref()});

  engine::SceneObject* copy = world().instantiate(original, {3, 0, 0}, Quat::identity());
  ASSERT_NE(copy, nullptr);
  engine::SceneObject* copy_hand = copy->find_child("hand");
  ASSERT_NE(copy_hand, nullptr);
  auto* copy_brain = copy->get_component<Probe>();
  EXPECT_EQ(copy_brain->number, 42);
  EXPECT_EQ(copy_brain->target.get(), copy_hand);
  EXPECT_EQ(copy_brain->targets[0].get(), &outside);
  EXPECT_EQ(copy_brain->targets[1].get(), copy_hand);
  // A component reference maps to the component at the same place in the copy, here the Probe on
  // the copied hand.
  EXPECT_EQ(copy_brain->partner.get(), copy_hand->get_component<Probe>());
  EXPECT_EQ(copy->get_component<RecordHolder>()->records[0].owner.get(), copy_hand);
  EXPECT_EQ(brain.target.get(), &hand) << "the original is untouched";
  EXPECT_FLOAT_EQ(copy->position().x, 3);
}

TEST_F(ObjectsTest, CopyOfAnActiveObjectRunsItsLifecycleOnce) {
  Probe& p = world().create_object("p").add_component<Probe>("p", false);
  // Lets the original get past its own start, then clears the journal. The copy carries the same
  // label "p", so the counts below would otherwise mix the lines of both.
  step(1);
  journal().lines.clear();
  engine::SceneObject& parent = world().create_object("parent");
  engine::SceneObject* copy = world().instantiate(p.object(), &parent);
  EXPECT_EQ(copy->parent(), &parent);
  // awake and on_enable have already run when instantiate returns; start follows in the next
  // frame.
  EXPECT_EQ(journal().count("p:awake"), 1);
  EXPECT_EQ(journal().count("p:on_enable"), 1);
  step(1);
  EXPECT_EQ(journal().count("p:start"), 1);
}

TEST_F(ObjectsTest, LookRotationTurnsForwardTowardTheTarget) {
  engine::SceneObject& o = world().create_object("o");
  o.set_position({1, 0, 0});
  // The target minus the position is (0, 0, -5), which normalises to (0, 0, -1). This is the exact
  // reverse of the default forward, and up must still stay upright.
  o.look_at({1, 0, -5});
  expect_near(o.forward(), {0, 0, -1});
  expect_near(o.up(), {0, 1, 0});
}

}  // namespace
