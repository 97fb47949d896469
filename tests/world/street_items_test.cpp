// Things in the street: health pickups, kill boxes, the practice dummy and the flying coin.

#include <gtest/gtest.h>

#include "engine/anim/animator.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/platform/preferences.h"
#include "engine/render/camera.h"
#include "level/ingame_gui.h"
#include "support/world_fixture.h"
#include "units/health_system.h"
#include "world/collect_coin.h"
#include "world/health_pickup.h"
#include "world/kill_box.h"
#include "world/training_dummy.h"

namespace {

using testing_support::WorldTest;

// Places a street object and whatever it reacts to in a world, steps time, and checks what is
// left, where it is and what it changed. Fighter supplies a tagged player with hit points for the
// pickup test, while the other tests build their own objects. Results are read back from the
// world, the log, the physics body or the stored preferences.
class StreetItemsTest : public WorldTest {
 protected:
  StreetItemsTest() {
    make_engine(game_assets());
    install_game_systems();
  }

  engine::SceneObject& Fighter(engine::Vec3 at, int hp = 50) {
    engine::SceneObject& p = world().create_object("fighter");
    p.set_tag("Player");
    p.set_position(at);
    auto& health = p.add_component<game::HealthSystem>();
    health.MaxHp = 150;
    health.CurrentHp = hp;
    return p;
  }
};

TEST_F(StreetItemsTest, AHealthPickupHealsTheFighterWhoComesCloseAndGoes) {
  engine::SceneObject& fighter = Fighter({3, 0, 0});
  engine::SceneObject& pickup = world().create_object("medkit");
  auto& health_pickup = pickup.add_component<game::HealthPickup>();
  health_pickup.RestoreHP = 40;
  health_pickup.pickUpRange = 1;
  step(5);
  EXPECT_NE(world().find("medkit"), nullptr);  // 3 units away: out of reach
  // A distance of 0.6 is inside the range of 1, so the pickup heals 50 + 40 = 90, which the
  // maximum of 150 does not cut short.
  fighter.set_position({0.6f, 0, 0});
  step(2);
  EXPECT_EQ(world().find("medkit"), nullptr);
  EXPECT_EQ(fighter.get_component<game::HealthSystem>()->CurrentHp, 90);
}

TEST_F(StreetItemsTest, APickupTouchedByWhatHasNoHitPointsIsStillUsedUp) {
  engine::SceneObject& thing = world().create_object("crate");
  // The tag makes the pickup treat the crate as a player, though it has no HealthSystem to heal.
  thing.set_tag("Player");
  engine::SceneObject& pickup = world().create_object("medkit");
  pickup.add_component<game::HealthPickup>();
  step(2);
  EXPECT_EQ(world().find("medkit"), nullptr);
  EXPECT_TRUE(log().contains("no health system found on GameObject 'crate'."));
}

TEST_F(StreetItemsTest, AKillBoxRemovesWhatFallsInAndRestartsOnlyWhenSetTo) {
  const struct {
    bool restart_on_player;
    const char* tag;
    bool restarts;
  } cases[] = {{false, "Player", false}, {true, "Player", true}, {true, "Enemy", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.tag) + (c.restart_on_player ? " restart" : ""));
    // Loading the scene again clears the marker and the box left by the case before.
    ASSERT_TRUE(world().load_scene("sandbox"));
    // The marker is added by hand and is not part of the scene, so a restart loses it and a plain
    // kill leaves it.
    world().create_object("marker");
    engine::SceneObject& box = world().create_object("kill box");
    box.set_position({0, -20, 0});
    box.add_component<engine::BoxCollider>().set_size({50, 2, 50});
    box.get_component<engine::BoxCollider>()->set_is_trigger(true);
    box.add_component<game::KillBox>().RestartOnPlayerKill = c.restart_on_player;
    engine::SceneObject& faller = world().create_object("faller");
    faller.set_tag(c.tag);
    // The box spans heights -21 to -19, so the faller starts about 4 units above it.
    faller.set_position({0, -15, 0});
    faller.add_component<engine::BoxCollider>();
    faller.add_component<engine::Rigidbody>();
    step_seconds(1.5);
    EXPECT_EQ(world().find("faller"), nullptr);
    EXPECT_EQ(world().find("marker") == nullptr, c.restarts);  // a reload clears the scene
  }
}

TEST_F(StreetItemsTest, TheDummyRocksAndIsPushedAwayFromTheAttacker) {
  engine::SceneObject& dummy = world().create_object("dummy");
  dummy.set_position({0, 1, 0});
  dummy.add_component<engine::BoxCollider>();
  auto& body = dummy.add_component<engine::Rigidbody>();
  // Without gravity the knock-back is what moves the dummy, and it stays level with the attacker.
  body.set_use_gravity(false);
  dummy.add_component<engine::Animator>();
  auto& target = dummy.add_component<game::TrainingDummy>();
  engine::SceneObject& attacker = world().create_object("attacker");
  attacker.set_position({-2, 1, 0});
  step();
  game::DamageObject blow(5, attacker.ref());
  blow.knockBackForce = 4;
  target.Hit(blow);
  step(2);
  EXPECT_GT(body.velocity().x, 3.5f);  // away from an attacker on its left
  attacker.set_position({2, 1, 0});
  // The same blow now pushes the other way, so its direction comes from where the attacker stands
  // at the hit. The new speed must also replace the old one: adding -4 to about +4 would only stop
  // the dummy.
  target.Hit(blow);
  step(2);
  EXPECT_LT(body.velocity().x, -3.5f);
}

TEST_F(StreetItemsTest, ACoinFliesToTheCounterAndPaysSevenOnArrival) {
  ASSERT_TRUE(world().load_scene("sandbox"));
  // A known starting total makes the payment visible: 10 + 7 = 17.
  engine::preferences(world()).set_int("total_coins", 10);
  engine::SceneObject& hud = world().create_object("hud");
  hud.set_tag("ingamegui");
  hud.add_component<game::IngameGui>();
  engine::SceneObject& counter = world().create_object("counter");
  // This is a point on the screen, not in the world; the check below converts it through the
  // camera.
  counter.set_position({1000, 600, 0});
  engine::SceneObject& flights = world().create_object("flights");
  auto& coins = flights.add_component<game::collect_coin>();
  coins.CoinPrefab = world().template_prototype("flying-coin");
  ASSERT_TRUE(coins.CoinPrefab);
  coins.Target = &counter;
  coins.speed = 2;
  step();
  engine::Camera* camera = engine::Camera::main(world());
  ASSERT_NE(camera, nullptr);
  // Worked out before the coin sets off, because the coin flies to where the counter showed at
  // that moment.
  const engine::Vec3 counter_in_world =
      camera->screen_to_world_point({1000, 600, camera->object().position().z});
  coins.StartCoinMove(0, 1, 0);
  ASSERT_TRUE(coins.coin);
  const engine::Vec3 start = coins.coin->position();
  // At speed 2 the flight takes 1 / 2 = 0.5 s, so the coin is halfway in time here.
  step_seconds(0.25);
  EXPECT_NE(coins.coin->position(), start);
  step_seconds(0.3);  // arrived after half a second, where the counter showed when it set off
  EXPECT_LT((coins.coin->position() - counter_in_world).length(), 1e-3f);
  // At 0.55 s the coin has arrived but not yet paid; by 0.7 s the total has risen and the coin is
  // gone.
  EXPECT_EQ(engine::preferences(world()).get_int("total_coins"), 10);
  step_seconds(0.15);
  EXPECT_EQ(engine::preferences(world()).get_int("total_coins"), 17);
  EXPECT_FALSE(coins.coin);
}

}  // namespace
