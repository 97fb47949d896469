// Props that take blows.

#include <gmock/gmock.h>

#include "engine/physics/rigidbody.h"
#include "support/world_fixture.h"
#include "world/breakable_object.h"

namespace {

using testing_support::WorldTest;

class BreakableObjectTest : public WorldTest {
 protected:
  BreakableObjectTest() {
    make_engine(game_assets());
    install_game_systems();
    attacker_ = &world().create_object("Attacker");
  }
  game::BreakableObject& prop(engine::Vec3 at) {
    engine::SceneObject& o = world().create_object("Prop");
    o.set_position(at);
    return o.add_component<game::BreakableObject>();
  }
  engine::SceneObject& item_template() {
    engine::SceneObject& item = *world().template_prototype("crate");
    return item;
  }
  game::DamageObject blow() { return game::DamageObject(5, attacker_->ref()); }
  engine::SceneObject* attacker_;
};

TEST_F(BreakableObjectTest, DropChanceOfAHundredAlwaysDropsAndZeroNever) {
  for (float chance : {100.0f, 0.0f}) {
    int drops = 0;
    // Twenty blows, because a drop that was really an even chance would pass either check by luck
    // only about once in a million runs.
    for (int i = 0; i < 20; ++i) {
      auto& p = prop({0, 0, 0});
      p.spawnItem = item_template().ref();
      p.spawnChance = chance;
      // Counted after the prop exists, so that the prop itself is not taken for a drop.
      const size_t before = world().find_all_with_tag("Untagged").size();
      game::DamageObject d = blow();
      p.Hit(d);
      drops += world().find_all_with_tag("Untagged").size() > before ? 1 : 0;
    }
    EXPECT_EQ(drops, chance > 0 ? 20 : 0) << chance;
  }
}

TEST_F(BreakableObjectTest, APropAuthoredOnAnotherLayerPutsItselfWhereBlowsLookForIt) {
  auto& p = prop({0, 0, 0});
  const int destroyable = world().layers().layer_by_name("DestroyableObject");
  // Without this the check after the step would prove nothing, as the prop could have started on
  // the right layer.
  ASSERT_NE(p.object().layer(), destroyable);
  step();
  EXPECT_EQ(p.object().layer(), destroyable);
}

TEST_F(BreakableObjectTest, ADroppedItemIsThrownUp) {
  auto& p = prop({1, 0, 0});
  p.spawnItem = world().template_prototype("crate-broken")->find_child("Plank 1")->ref();
  game::DamageObject d = blow();
  p.Hit(d);
  engine::SceneObject* dropped = world().find("Plank 1");
  ASSERT_NE(dropped, nullptr);
  // Read with no step in between, before gravity can change the launch speed of 8.
  EXPECT_FLOAT_EQ(dropped->get_component<engine::Rigidbody>()->velocity().y, 8);
}

TEST_F(BreakableObjectTest, TheBrokenPropTurnsAwayFromTheAttackerAndTheWholeOneGoes) {
  for (float attacker_x : {3.0f, -3.0f}) {
    attacker_->set_position({attacker_x, 0, 0});
    auto& p = prop({0, 0, 0});
    // The prop is gone after the step, so its fate is followed through a reference and not through
    // p.
    engine::ObjectRef whole = p.object().ref();
    p.destroyedGO = world().template_prototype("crate-broken")->ref();
    p.orientToImpactDir = true;
    p.destroyOnHit = true;
    game::DamageObject d = blow();
    p.Hit(d);
    step(1);
    EXPECT_FALSE(whole);
    engine::SceneObject* broken = world().find("CrateBroken");
    ASSERT_NE(broken, nullptr);
    // The blow comes along x and the broken prop ends up facing along z: +1 for an attacker at x =
    // 3, -1 for one at x = -3.
    EXPECT_NEAR(broken->forward().z, attacker_x > 0 ? 1 : -1, 1e-4);
    // Otherwise the search in the second round could find the first round's wreck.
    world().destroy(*broken);
  }
}

TEST_F(BreakableObjectTest, ACrateWithoutTemplatesJustTakesTheBlow) {
  auto& p = prop({0, 0, 0});
  game::DamageObject d = blow();
  p.Hit(d);
  step(1);
  EXPECT_NE(world().find("Prop"), nullptr);
  EXPECT_TRUE(log().lines().empty());
}

}  // namespace
