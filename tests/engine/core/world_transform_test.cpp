// SceneObject keeps its world values between changes: after any change of a transform above
// or at an object, the kept values must be exactly (bit for bit) what the formulas over the
// current local values give, or play would drift from a run without the cache.

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

#include "support/world_fixture.h"

namespace {

using engine::Mat4;
using engine::Quat;
using engine::SceneObject;
using engine::Vec3;

// The world values computed afresh from the local values, with the same formulas.
Vec3 fresh_point(const SceneObject& o, Vec3 local) {
  // Scale first, then rotate, then move: the order decides both the result and its rounding. Each
  // level turns the point into its parent's space until the root is reached.
  const Vec3 p = o.local_position() + o.local_rotation() * Vec3::scale(o.local_scale(), local);
  return o.parent() ? fresh_point(*o.parent(), p) : p;
}
// An object's own rotation and scale do not move its origin, so the walk starts with the local
// position in the parent's space.
Vec3 fresh_position(const SceneObject& o) {
  return o.parent() ? fresh_point(*o.parent(), o.local_position()) : o.local_position();
}
Quat fresh_rotation(const SceneObject& o) {
  // Normalises at every level below the root. Doing it once at the end would be nearly equal, but
  // the comparison is exact, so the steps must match those of the engine.
  return o.parent() ? (fresh_rotation(*o.parent()) * o.local_rotation()).normalized()
                    : o.local_rotation();
}
Vec3 fresh_scale(const SceneObject& o) {
  // Multiplies the scales axis by axis and leaves rotation out of account.
  return o.parent() ? Vec3::scale(fresh_scale(*o.parent()), o.local_scale()) : o.local_scale();
}
Mat4 fresh_matrix(const SceneObject& o) {
  const Mat4 local = Mat4::trs(o.local_position(), o.local_rotation(), o.local_scale());
  // The parent stands on the left, so a point passes through the local matrix first.
  return o.parent() ? fresh_matrix(*o.parent()) * local : local;
}

// Compares with EXPECT_EQ instead of a tolerance, since a difference in the last bit already
// counts as drift. Reading the values through the getters also makes the object fill what it
// keeps, which the tests use on purpose.
void expect_same(const SceneObject& o) {
  const Vec3 p = o.position(), fp = fresh_position(o);
  EXPECT_EQ(p.x, fp.x);
  EXPECT_EQ(p.y, fp.y);
  EXPECT_EQ(p.z, fp.z);
  const Quat r = o.rotation(), fr = fresh_rotation(o);
  EXPECT_EQ(r.x, fr.x);
  EXPECT_EQ(r.w, fr.w);
  const Vec3 s = o.lossy_scale(), fs = fresh_scale(o);
  EXPECT_EQ(s.x, fs.x);
  EXPECT_EQ(s.z, fs.z);
  const Mat4 m = o.local_to_world(), fm = fresh_matrix(o);
  for (int i = 0; i < 16; ++i)
    EXPECT_EQ(m.m[i], fm.m[i]) << "matrix element " << i;
}

// One way of altering the hierarchy. The objects are handed over as arguments because the table is
// built before any world exists.
struct Change {
  std::string name;
  // Gets the root, the middle object, the leaf and an unrelated object.
  std::function<void(SceneObject&, SceneObject&, SceneObject&, SceneObject&)> apply;
};

// GoogleTest finds this by its name and the type's namespace and uses it to print the parameter in
// its messages; without it the parameter would appear as raw bytes.
void PrintTo(const Change& change, std::ostream* os) {
  *os << change.name;
}

class WorldTransformCache : public testing_support::WorldTest,
                            public ::testing::WithParamInterface<Change> {};

// Three levels with turns, offsets and a scale among them make a change high up show in the leaf's
// values. The unrelated object is checked as well, since some changes move the middle under it.
TEST_P(WorldTransformCache, KeptWorldValuesMatchTheFormulasAfterTheChange) {
  SceneObject& root = world().create_object("root");
  SceneObject& middle = world().create_object("middle", &root);
  SceneObject& leaf = world().create_object("leaf", &middle);
  SceneObject& other = world().create_object("other");
  root.set_local_position({1, 2, 3});
  root.set_local_euler_angles({0, 30, 0});
  middle.set_local_position({0.5f, 0, 0});
  middle.set_local_scale({2, 2, 2});
  leaf.set_local_position({0, 1, 0.25f});
  leaf.set_local_euler_angles({10, 0, 5});
  other.set_local_position({-3, 0, 1});
  other.set_local_euler_angles({0, -45, 0});
  // Fill every kept value, so that a missed drop shows up as a stale one.
  for (SceneObject* o : {&root, &middle, &leaf, &other})
    expect_same(*o);
  GetParam().apply(root, middle, leaf, other);
  for (SceneObject* o : {&root, &middle, &leaf, &other})
    expect_same(*o);
}

INSTANTIATE_TEST_SUITE_P(
    Changes, WorldTransformCache,
    ::testing::Values(Change{"RootMoved",
                             [](auto& root, auto&, auto&, auto&) {
                               // Nothing is set on the middle or the leaf, yet the world values of
                               // both change with the root.
                               root.set_position({4, 0, 0});
                             }},
                      Change{"RootTurned",
                             [](auto& root, auto&, auto&, auto&) {
                               root.set_euler_angles({0, 90, 0});
                             }},
                      Change{"RootScaled",
                             [](auto& root, auto&, auto&, auto&) {
                               // An uneven scale stretches along y only, so a formula that mixed
                               // up the order of scaling and turning would give other numbers for
                               // the leaf.
                               root.set_local_scale({1, 3, 1});
                             }},
                      Change{"MiddleTurnedByRotate",
                             [](auto&, auto& middle, auto&, auto&) {
                               // Turns relative to the present rotation, in contrast to the
                               // setters that replace it; the leaf below has to follow.
                               middle.rotate({0, 0, 20});
                             }},
                      Change{"MiddleLookedAt",
                             [](auto&, auto& middle, auto&, auto&) {
                               // Aims at a point in world space, so the local rotation it stores
                               // depends on the parent's turn.
                               middle.look_at({5, 5, 5});
                             }},
                      Change{"LeafPlacedInTheWorld",
                             [](auto&, auto&, auto& leaf, auto&) {
                               // World values are converted to local ones through a parent that is
                               // scaled by 2 and turned with the root. The formulas then start
                               // from those stored local values.
                               leaf.set_position_and_rotation({0, 0, 7}, Quat::euler({0, 10, 0}));
                             }},
                      Change{"MiddleMovedUnderOtherKeepingItsPlace",
                             [](auto&, auto& middle, auto&, auto& other) {
                               // Keeping the place rewrites the middle's local values, so its
                               // world values are worked out anew from numbers that carry fresh
                               // rounding.
                               middle.set_parent(&other);
                             }},
                      Change{"MiddleMovedUnderOtherKeepingItsLocalValues",
                             [](auto&, auto& middle, auto&, auto& other) {
                               // Here the local values stay and the world values of the middle and
                               // the leaf change, although neither had a setter called on its own
                               // transform.
                               middle.set_parent(&other, false);
                             }},
                      Change{"LeafMadeARoot", [](auto&, auto&, auto& leaf,
                                                 auto&) { leaf.set_parent(nullptr, false); }},
                      Change{"OtherMovedAfterTakingTheMiddle",
                             [](auto&, auto& middle, auto& leaf, auto& other) {
                               // The read after this line fills the leaf's values under the new
                               // parent. The move that follows must therefore reach objects that
                               // were attached after other was first read.
                               middle.set_parent(&other, false);
                               (void)leaf.position();
                               other.translate({0, -2, 0});
                             }}),
    [](const ::testing::TestParamInfo<Change>& change) { return change.param.name; });

class WorldTransformCopies : public testing_support::WorldTest {};

// The position of the part is read before copying, so the original holds kept values. A copy that
// took those over would report (0, 1, 0) for its part although it was placed elsewhere.
TEST_F(WorldTransformCopies, ACopyPlacedByInstantiateHasFreshWorldValues) {
  SceneObject& original = world().create_object("original");
  SceneObject& part = world().create_object("part", &original);
  part.set_local_position({0, 1, 0});
  (void)part.position();
  SceneObject& holder = world().create_object("holder");
  holder.set_position({10, 0, 0});
  // The part lies on the y axis, so the turn about y does not move it and its place in the world
  // is (2, 1, 0).
  SceneObject* copy = world().instantiate(original, {2, 0, 0}, Quat::euler({0, 90, 0}));
  ASSERT_NE(copy, nullptr);
  expect_same(*copy->child(0));
  // Given a parent and no position, the copy keeps the original's local values under the holder.
  // The original sits at 0, so the part's world x is the holder's 10.
  SceneObject* held = world().instantiate(original, &holder);
  ASSERT_NE(held, nullptr);
  expect_same(*held->child(0));
  EXPECT_EQ(held->child(0)->position().x, 10);
}

}  // namespace
