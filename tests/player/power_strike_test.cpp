// The instant power strike on the fight street: the fire beside the fighter, what it touches
// dies at once, everything else when it dies down, and the fire removes itself.

#include <gtest/gtest.h>

#include "engine/physics/rigidbody.h"
#include "engine/render/camera.h"
#include "player/power_strike_fire.h"
#include "player/power_strike_launcher.h"
#include "support/world_fixture.h"
#include "units/health_system.h"

namespace {

using game::DemoScript;
using game::FireBaseScript;

// Tests call Street first, which sets launcher_, and then Strike, which sets fire_. Strike depends
// on that order, since it looks the launcher up by name and reads launcher_.
class PowerStrikeTest : public testing_support::WorldTest {
 protected:
  PowerStrikeTest() {
    make_engine(game_assets());
    install_game_systems();
  }

  void Street(const char* scene = "sandbox_fight") {
    // A failed ASSERT in here leaves this helper alone, not the test that called it.
    ASSERT_TRUE(world().load_scene(scene));
    engine::SceneObject& launcher = world().create_object("launcher");
    launcher_ = &launcher.add_component<DemoScript>();
    launcher_->Fire_Prefab = world().template_prototype("power_strike_fire");
    ASSERT_TRUE(launcher_->Fire_Prefab);
    step(10);
  }

  std::vector<engine::SceneObject*> Enemies() { return world().find_all_with_tag("Enemy"); }
  static bool Alive(engine::SceneObject* enemy) {
    return enemy->get_component<game::HealthSystem>()->CurrentHp > 0;
  }
  // Looks the enemies up afresh on each call, so it holds no pointers to enemies that have since
  // left the world.
  int AliveCount() {
    int n = 0;
    for (auto* e : Enemies())
      n += Alive(e);
    return n;
  }
  void Strike() {
    world().find("launcher")->send_message("StartCurrent");
    fire_ = launcher_->currentPrefabObject;
    ASSERT_TRUE(fire_);
  }

  DemoScript* launcher_ = nullptr;
  // This reference turns false once its object is destroyed, which lets a test ask whether the
  // fire is gone.
  engine::ObjectRef fire_;
};

TEST_F(PowerStrikeTest, EveryEnemyLeftDiesWhenTheFireDiesDownAndTheFireGoesFiveSecondsLater) {
  Street();
  const int enemies = static_cast<int>(Enemies().size());
  ASSERT_GE(enemies, 3);
  const engine::Vec3 fighter = world().find_with_tag("Player")->position();
  Strike();
  EXPECT_NEAR(fire_->position().x, fighter.x - DemoScript::kFireOffset, 1e-4);
  EXPECT_NEAR(fire_->position().z, fighter.z, 1e-4);
  // Counted from the strike, some enemies stand at 1.9 s and none at 2.1 s; the fire is still
  // there at 6.8 s and gone at 7.2 s. This brackets the dying down at about 2 s and the removal
  // about 5 s after it.
  step_seconds(1.9);
  EXPECT_GT(AliveCount(), 0);  // those out of the fire's reach still stand
  step_seconds(0.2);
  EXPECT_EQ(AliveCount(), 0);
  EXPECT_TRUE(fire_->get_component<FireBaseScript>()->Stopping);
  step_seconds(4.7);
  EXPECT_TRUE(fire_);
  step_seconds(0.4);
  EXPECT_FALSE(fire_);
  for (const auto& line : log().lines())
    EXPECT_LT(line.level, engine::LogLevel::kWarning) << line.text;
}

TEST_F(PowerStrikeTest, AnEnemyInTheFireStopsFallingAndDiesAtOnce) {
  Street();
  engine::SceneObject* victim = Enemies().front();
  const engine::Vec3 fighter = world().find_with_tag("Player")->position();
  // Half a unit from the spot where the fire will appear, so the victim is within its reach from
  // the start.
  victim->set_position({fighter.x - DemoScript::kFireOffset + 0.5f, fighter.y, fighter.z});
  step(2);
  Strike();
  step(5);
  EXPECT_FALSE(Alive(victim));
  auto* body = victim->get_component<engine::Rigidbody>();
  ASSERT_NE(body, nullptr);
  // The two belong together: with collisions off and gravity on, the body would sink through the
  // street.
  EXPECT_FALSE(body->detect_collisions());
  EXPECT_FALSE(body->use_gravity());
  EXPECT_GT(AliveCount(), 0);  // the others wait for the fire to die down
}

TEST_F(PowerStrikeTest, WithoutEnemiesTheFireStillGoesOut) {
  Street("sandbox");
  ASSERT_TRUE(Enemies().empty());
  Strike();
  // The same 7.2 s after which the fire is gone in the test with enemies (1.9 + 0.2 + 4.7 + 0.4).
  step_seconds(7.2);
  EXPECT_FALSE(fire_);
}

TEST_F(PowerStrikeTest, WithoutAFighterTheFireStandsAtTheCamera) {
  Street("sandbox");
  world().destroy(*world().find_with_tag("Player"));
  // One frame passes between the fighter's removal and the strike, so the launcher finds no object
  // tagged Player.
  step();
  Strike();
  engine::Camera* camera = engine::Camera::main(world());
  ASSERT_NE(camera, nullptr);
  const engine::Vec3 at = camera->object().position();
  EXPECT_NEAR(fire_->position().x, at.x, 1e-4);
  EXPECT_NEAR(fire_->position().y, at.y, 1e-4);
}

}  // namespace
