// Projectiles: how they fly, and whom they hit, with the real projectile templates.

#include <gmock/gmock.h>

#include "enemies/enemy_ai.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "support/case_names.h"
#include "support/world_fixture.h"
#include "world/projectile.h"

namespace {

using game::DIRECTION;
using testing_support::WorldTest;

// Records every blow it takes.
class HitRecorder : public engine::Component, public game::IDamagable {
 public:
  // Only the amount is kept, in order of arrival, so a test can check both how many blows landed
  // and how hard they were.
  void Hit(game::DamageObject& DO) override { damage.push_back(DO.damage); }
  std::vector<int> damage;
};

// Sets a player at x = 0 in front of a camera and sends real projectile templates along the x axis
// at recording units. Unit builds a target and Shoot a projectile in flight. DIRECTION::Right
// flies toward -x and Left toward +x, which decides on which side of a target a shot has to start.
class ProjectileTest : public WorldTest {
 protected:
  ProjectileTest() {
    make_engine(game_assets());
    install_game_systems();
    // Looks at the street around x = 0 from the front, as the level camera does.
    engine::SceneObject& eye = world().create_object("Camera");
    eye.set_position({0, 1.5f, 12});
    // Half a turn, so that from z = 12 the camera looks back along -z at the units standing at z =
    // 0.
    eye.set_euler_angles({0, 180, 0});
    eye.add_component<engine::Camera>().main_camera = true;
    player_ = &Unit("Player", 0);
  }

  // A standing unit: a capsule, the recorder, and for enemies the brain with a visible body.
  engine::SceneObject& Unit(const char* tag, float x, bool on_screen = true) {
    engine::SceneObject& root = world().create_object(tag);
    root.set_tag(tag);
    root.set_position({x, 0, 0});
    auto& capsule = root.add_component<engine::CapsuleCollider>();
    capsule.set_radius(0.3f);
    capsule.set_height(1.8f);
    // Centred at 0.9 with a height of 1.8, the capsule reaches from the ground to 1.8, so shots
    // made at a height of 1.3 meet it.
    capsule.set_center({0, 0.9f, 0});
    // Ahead of the brain, so that this is the damage taker a projectile finds.
    root.add_component<HitRecorder>();
    if (root.compare_tag("Enemy")) {
      auto& ai = root.add_component<game::EnemyAI>();
      ai.randomizeValues = false;
      // The brain starts switched off. A test that later finds it on knows that something in the
      // run switched it on.
      ai.enableAI = false;
      engine::SceneObject& body = world().create_object("Body", &root);
      auto& mesh = body.add_component<engine::MeshRenderer>();
      mesh.center = {0, 0.9f, 0};
      mesh.size = {0.5f, 1.8f, 0.4f};
      // A disabled renderer keeps the enemy off screen for the test while its capsule can still be
      // struck.
      mesh.set_enabled(on_screen);
      ai.mesh = body;
    }
    return root;
  }
  HitRecorder& hits(engine::SceneObject& unit) { return *unit.get_component<HitRecorder>(); }

  // Direction and damage are set right after the template is instantiated, before the world steps,
  // so the projectile's first frame already has them. Without a thrower the blow of 6 carries an
  // empty reference.
  game::Projectile& Shoot(const char* template_name, float x, DIRECTION direction,
                          engine::SceneObject* thrower = nullptr) {
    engine::SceneObject* shot = world().instantiate(*world().template_prototype(template_name),
                                                    {x, 1.3f, 0}, engine::Quat::identity());
    auto& projectile = *shot->get_component<game::Projectile>();
    projectile.direction = direction;
    game::DamageObject blow(6, thrower ? thrower->ref() : engine::ObjectRef());
    projectile.SetDamage(blow);
    return projectile;
  }

  // Owned by the world; the fixture only points at it.
  engine::SceneObject* player_;
};

TEST_F(ProjectileTest, FliesAlongItsDirectionTurnedHalfARoundWhenGoingRight) {
  // One shot starts on each side of the player and both fly outward, so neither crosses the player
  // at x = 0.
  game::Projectile& right = Shoot("ProjectileStone", -2, DIRECTION::Right);
  game::Projectile& left = Shoot("ProjectileStone", 2, DIRECTION::Left);
  // Set before the first step, since the effect is expected to show after that single frame.
  left.EffectOnSpawn = world().template_prototype("hit-white-1");
  const engine::ObjectRef right_ref = right.object().ref(), left_ref = left.object().ref();
  step();
  const engine::SceneObject* effect = world().find("hit-white-1");
  ASSERT_NE(effect, nullptr) << "the effect shows where the projectile starts";
  EXPECT_EQ(effect->position(), engine::Vec3(2, 1.3f, 0));
  step(30);  // half a second
  ASSERT_TRUE(right_ref && left_ref);
  // 31 frames have run, slightly more than the half second used here, and the tolerance covers the
  // difference.
  EXPECT_NEAR(right_ref->position().x, -2 - right.speed * 0.5f, 0.25f);
  EXPECT_NEAR(left_ref->position().x, 2 + left.speed * 0.5f, 0.25f);
  EXPECT_NEAR(right_ref->position().y, 1.3f, 1e-3f) << "no gravity pulls it down";
  EXPECT_TRUE(right_ref->rotation().approx_equal(engine::Quat::euler(0, 180, 0)));
  // The half turn points the projectile's own right axis toward -x, the way it flies.
  EXPECT_NEAR(right_ref->right().x, -1, 1e-4f);
  EXPECT_TRUE(left_ref->rotation().approx_equal(engine::Quat::identity()));
}

TEST_F(ProjectileTest, WithoutADirectionItStaysWhereItWasMadeUntilItsTimeIsUp) {
  // Zero stands for no direction at all.
  game::Projectile& idle = Shoot("ProjectileKnife", -2, static_cast<DIRECTION>(0));
  const engine::ObjectRef knife = idle.object().ref();
  // One second here and 2.1 below make 3.1, just past the three-second life.
  step(60);
  ASSERT_TRUE(knife);
  EXPECT_NEAR(knife->position().x, -2, 1e-4f);
  step_seconds(2.1);  // the template lives three seconds
  EXPECT_FALSE(knife) << "a stray projectile removes itself";
}

// Being hit and stopping the projectile are separate answers: an enemy off screen stops the knife
// without being hurt, and one too far from the player lets it pass.
struct EnemyContactCase {
  const char* name;
  float enemy_x;
  bool on_screen;
  bool hit;
  bool stopped;
};

class ProjectileEnemyContact : public ProjectileTest,
                               public ::testing::WithParamInterface<EnemyContactCase> {};

TEST_P(ProjectileEnemyContact, HitsOnlyEnemiesOnScreenWithinReachOfThePlayer) {
  const EnemyContactCase& c = GetParam();
  engine::SceneObject& enemy = Unit("Enemy", c.enemy_x, c.on_screen);
  step(2);  // the enemy's body has been seen (or not) by the camera
  // Left flies toward +x, so the knife starts 1.5 units short of the enemy. For an enemy at 4 that
  // is 2.5, already clear of the player's capsule.
  game::Projectile& knife = Shoot("ProjectileKnife", c.enemy_x - 1.5f, DIRECTION::Left, player_);
  const engine::ObjectRef shot = knife.object().ref();
  step(30);
  EXPECT_EQ(hits(enemy).damage.size(), c.hit ? 1u : 0u);
  EXPECT_EQ(!shot, c.stopped);
  if (shot) {
    // With the enemy at 7 the knife has to get from 5.5 past 8 within the half second.
    EXPECT_GT(shot->position().x, c.enemy_x + 1) << "it flew on past the enemy";
  }
}

INSTANTIATE_TEST_SUITE_P(Projectile, ProjectileEnemyContact,
                         ::testing::Values(EnemyContactCase{"NearAndSeen", 4, true, true, true},
                                           EnemyContactCase{"SevenUnitsFromThePlayer", 7, true,
                                                            false, false},
                                           EnemyContactCase{"OffScreen", 4, false, false, true}),
                         testing_support::NameCase());

TEST_F(ProjectileTest, ReachingThePlayerItHitsAndLetsThePausedEnemiesGoOn) {
  engine::SceneObject& thrower = Unit("Enemy", 4);
  engine::SceneObject& other = Unit("Enemy", -4);
  step(2);
  // At 3.9 the knife starts inside the thrower's capsule, which spans 3.7 to 4.3, so it overlaps
  // its own thrower from the first frame.
  game::Projectile& knife = Shoot("ProjectileKnife", 3.9f, DIRECTION::Right, &thrower);
  const engine::ObjectRef shot = knife.object().ref();
  step(30);
  ASSERT_THAT(hits(*player_).damage, ::testing::ElementsAre(6));
  EXPECT_FALSE(shot);
  EXPECT_TRUE(hits(thrower).damage.empty()) << "leaving the thrower's hand is no hit";
  // Both brains were off when the units were made, so finding them on is the effect of the knife
  // reaching the player. The second enemy took no part in the throw and is released too.
  EXPECT_TRUE(thrower.get_component<game::EnemyAI>()->enableAI);
  EXPECT_TRUE(other.get_component<game::EnemyAI>()->enableAI);
}

TEST_F(ProjectileTest, ThePlayersOwnShotDoesNotHitThePlayer) {
  // Both shots start 0.2 from the player's centre, inside the capsule's 0.3 radius, and leave by
  // opposite sides. The blow names the player as its source.
  Shoot("ProjectileBullet", -0.2f, DIRECTION::Right, player_);
  Shoot("ProjectileBullet", 0.2f, DIRECTION::Left, player_);
  step(10);
  EXPECT_TRUE(hits(*player_).damage.empty());
}

}  // namespace
