// Items a unit drops when it dies.

#include <gmock/gmock.h>

#include "engine/physics/rigidbody.h"
#include "support/world_fixture.h"
#include "world/spawn_item_on_destroy.h"

namespace {

using testing_support::WorldTest;

// Gives a unit something to drop, kills it by message or by a direct call to Death, and then
// searches the world for the copy. Steps follow the death because the toss comes after the copy
// appears.
class SpawnItemOnDestroyTest : public WorldTest {
 protected:
  SpawnItemOnDestroyTest() {
    make_engine(game_assets());
    install_game_systems();
  }
  game::SpawnItemOnDestroy& unit(engine::Vec3 at) {
    engine::SceneObject& o = world().create_object("Unit");
    o.set_position(at);
    return o.add_component<game::SpawnItemOnDestroy>();
  }
};

TEST_F(SpawnItemOnDestroyTest, DeathDropsTheItemAboveTheUnitAndTossesItUp) {
  auto& drop = unit({2, 0, 1});
  drop.itemToSpawn = world().template_prototype("crate-small")->ref();
  drop.spawnUpForce = 6;
  step();
  EXPECT_EQ(drop.object().send_message("Death"), 1);
  engine::SceneObject* item = world().find("SmallCrate");
  ASSERT_NE(item, nullptr);
  // The test sets no offset, so the 1.5 of height comes from the component's default.
  EXPECT_EQ(item->position(), (engine::Vec3{2, 1.5f, 1}));
  step(2);  // its body joins the next physics step, then it is tossed
  auto* body = item->get_component<engine::Rigidbody>();
  ASSERT_NE(body, nullptr);
  EXPECT_NEAR(body->velocity().y, 6, 0.3f);
  EXPECT_GT(item->position().y, 1.5f);
}

TEST_F(SpawnItemOnDestroyTest, AnItemWithoutABodyStaysWhereItAppears) {
  auto& drop = unit({0, 0, 0});
  drop.SpawnOffset = {0.5f, 1, 0};
  engine::SceneObject& marker = world().create_object("Marker");
  marker.set_position({9, 9, 9});
  drop.itemToSpawn = marker.ref();
  step();
  drop.Death();
  step(10);
  engine::SceneObject* copy = nullptr;
  for (engine::SceneObject* o : world().root_objects()) {
    // The copy carries the original's name, so only the address tells the two apart.
    if (o->name() == "Marker" && o != &marker) copy = o;
  }
  ASSERT_NE(copy, nullptr);
  // The copy takes the unit's position plus SpawnOffset and does not keep the marker's {9, 9, 9}.
  EXPECT_EQ(copy->position(), (engine::Vec3{0.5f, 1, 0}));
}

TEST_F(SpawnItemOnDestroyTest, NothingToDropDropsNothing) {
  auto& drop = unit({0, 0, 0});
  step();
  const size_t before = world().object_count();
  drop.Death();
  step(3);
  EXPECT_EQ(world().object_count(), before);
  // A unit with no item set is a normal case, so it must not log a warning either.
  for (const auto& line : log().lines()) {
    EXPECT_LT(line.level, engine::LogLevel::kWarning) << line.text;
  }
}

}  // namespace
