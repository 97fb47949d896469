// Physics components authored in scene files, and the physics configuration file.

#include <gmock/gmock.h>

#include "engine/data/content_loader.h"
#include "engine/physics/mesh_collider.h"
#include "engine/physics/spring_joint.h"
#include "physics_fixture.h"

namespace physics_testing {
namespace {

using namespace engine;
using ::testing::FloatNear;

// Loads physics components from JSON and checks that their authored values arrive and then behave
// correctly in simulation. Each test first calls remake() with an asset folder, the game's own or
// a temporary one, and only then adds scenes or reads layers, because the layer names and ignored
// pairs come from that folder's config/physics.json. This scene puts a street, a ramp, a fighter
// with a child collider and a 2D menu in one world, so that one load covers the 3D and the 2D
// components.
constexpr const char* kScene = R"({
  "objects": [
    { "name": "Street", "layer": "Environment", "position": [0, -0.5, 0],
      "components": [ { "type": "BoxCollider", "fields": { "size": [30, 1, 10] } } ] },
    { "name": "Ramp", "layer": "Environment",
      "components": [ { "type": "MeshCollider", "fields": {
          "vertices": [[5, 0, -2], [8, 0, -2], [8, 1, -2], [5, 0, 2], [8, 0, 2], [8, 1, 2]],
          "triangles": [0, 2, 1, 3, 4, 5, 0, 3, 5, 0, 5, 2] } } ] },
    { "name": "Fighter", "layer": "Player", "position": [0, 2, 0],
      "components": [
        { "type": "Rigidbody", "fields": { "mass": 70, "freeze_rotation_x": true,
                                           "freeze_rotation_z": true, "drag": 0.1 } },
        { "type": "CapsuleCollider", "fields": { "radius": 0.4, "height": 1.8,
                                                 "center": [0, 0.9, 0], "axis": "Y" } },
        { "type": "SphereCollider", "fields": { "radius": 0.3, "center": [0, 1.6, 0.3],
                                                "is_trigger": true } },
        { "type": "SpringJoint", "enabled": false, "fields": { "spring": 4.5, "damper": 7,
                                                               "max_distance": 3 } } ],
      "children": [
        { "name": "Pickup", "position": [0, 1, 0.3], "components": [
            { "type": "BoxCollider", "fields": { "size": [0.2, 0.2, 0.2] } } ] } ] },
    { "name": "Menu", "layer": "UI", "components": [
        { "type": "Rigidbody2D", "fields": { "gravity_scale": 0, "body_type": "Kinematic" } },
        { "type": "BoxCollider2D", "fields": { "size": [2, 1], "offset": [0.5, 0] } },
        { "type": "CircleCollider2D", "fields": { "radius": 0.5 } } ] }
  ]
})";

TEST_F(PhysicsTest, ASceneWithABodyAndCollidersLoadsAndSimulates) {
  remake(game_assets());
  ASSERT_TRUE(world().add_scene_from_json(kScene, "physics_scene"));
  // Lists each content error by itself, so a bad field in the scene is named in the test output
  // instead of showing up only as a wrong value further down.
  for (const auto& e : world().content().errors())
    ADD_FAILURE() << e.to_string();
  SceneObject* fighter = world().find("Fighter");
  ASSERT_NE(fighter, nullptr);
  Rigidbody* body = fighter->get_component<Rigidbody>();
  ASSERT_NE(body, nullptr);
  EXPECT_EQ(body->mass(), 70);
  // The separate freeze_rotation_x and freeze_rotation_z booleans end up in one set of flags. Y is
  // absent from the scene and must stay clear.
  EXPECT_TRUE(has_flag(body->constraints(), RigidbodyConstraints::kFreezeRotationX));
  EXPECT_FALSE(has_flag(body->constraints(), RigidbodyConstraints::kFreezeRotationY));
  auto* capsule = fighter->get_component<CapsuleCollider>();
  ASSERT_NE(capsule, nullptr);
  EXPECT_EQ(capsule->axis(), ColliderAxis::kY);
  EXPECT_EQ(capsule->center(), Vec3(0, 0.9f, 0));
  EXPECT_TRUE(fighter->get_component<SphereCollider>()->is_trigger());
  EXPECT_FALSE(fighter->get_component<SpringJoint>()->enabled());
  EXPECT_EQ(fighter->get_component<SpringJoint>()->spring(), 4.5f);
  EXPECT_NE(fighter->get_component("Collider"), nullptr) << "found by its base type's name";

  step_seconds(2);
  // The capsule is 1.8 high with its centre at 0.9, so its bottom is at the object's origin. The
  // street's top is at -0.5 + 0.5 = 0, hence a resting position of 0.
  EXPECT_THAT(fighter->position().y, FloatNear(0, 0.03f)) << "stands on the street";
  Collider* pickup = fighter->find_child("Pickup")->get_component<BoxCollider>();
  // The pickup has no Rigidbody, so its collider attaches to the one on its parent.
  EXPECT_EQ(pickup->attached_rigidbody(), body);
  const LayerMask environment = physics().layer_mask({"Environment"});
  // The street also lies under x 7 on the same layer, with its top at 0, so the ramp must win as
  // the nearer hit. Its slope rises from 0 at x 5 to 1 at x 8, which gives (7 - 5) / 3 = 2/3.
  const auto ramp = physics().raycast({7, 5, 0}, Vec3::down(), 10, environment);
  ASSERT_TRUE(ramp);
  EXPECT_EQ(ramp->collider->object().name(), "Ramp");
  EXPECT_THAT(ramp->point.y, FloatNear(2.0f / 3.0f, 1e-3f));
  const auto ui = physics().physics_2d().raycast({-5, 0}, {1, 0});
  ASSERT_TRUE(ui);
  // The box's left edge is at 0.5 - 1 = -0.5 and the circle's is at -0.5 too. From x -5 both are
  // 4.5 away, so only the distance is checked and not which collider was hit.
  EXPECT_THAT(ui->distance, FloatNear(4.5f, 1e-4f));
}

TEST_F(PhysicsTest, TheConfigFileNamesLayersAndSwitchesOffItsIgnoredPairs) {
  remake(game_assets());
  for (const char* name : {"Default", "Player", "Enemy", "DestroyableObject", "Environment",
                           "FireLayer", "UI", "Ragdoll"}) {
    EXPECT_GE(physics().layer_by_name(name), 0) << name;
  }
  const int fire = physics().layer_by_name("FireLayer");
  const int player = physics().layer_by_name("Player");
  const int enemy = physics().layer_by_name("Enemy");
  // A layer can be ignored against itself, and doing so leaves its collisions with other layers
  // on.
  EXPECT_FALSE(physics().layers_collide(fire, fire));
  EXPECT_TRUE(physics().layers_collide(player, enemy));
  EXPECT_TRUE(physics().layers_collide(fire, enemy));
  EXPECT_EQ(physics().layer_by_name("NoSuchLayer"), -1);
  // An unknown name adds nothing to the mask, while layer_by_name answers -1 for it. That -1 must
  // not be used as a layer index.
  EXPECT_EQ(physics().layer_mask({"Player", "NoSuchLayer"}), LayerMask::of(player));
}

TEST_F(PhysicsTest, ABrokenConfigFileIsReportedAndTheRestStillApplies) {
  testing_support::TempAssets assets;
  // One good pair and three mistakes: a pair with an undeclared layer, a bare string where a pair
  // belongs, and a gravity of two numbers. Each mistake is logged with its path, where list
  // positions count from 0, so the Ghost pair is entry 1. The Fire pair still applies and gravity
  // keeps its default.
  assets.write("config/physics.json", R"({
    "layers": { "Default": 0, "Player": 8, "Fire": 12 },
    "ignored_collisions": [ ["Fire", "Fire"], ["Player", "Ghost"], "Player" ],
    "gravity": [0, -20]
  })");
  remake(assets.root());
  EXPECT_FALSE(physics().layers_collide(12, 12));
  EXPECT_TRUE(physics().layers_collide(8, 8));
  EXPECT_TRUE(log().contains("config/physics.json:/ignored_collisions/1: unknown layer 'Ghost'"));
  EXPECT_TRUE(log().contains("config/physics.json:/ignored_collisions/2"));
  EXPECT_TRUE(log().contains("config/physics.json:/gravity"));
  EXPECT_EQ(physics().gravity(), Vec3(0, -9.81f, 0));

  testing_support::TempAssets garbage;
  garbage.write("config/physics.json", "{ not json");
  remake(garbage.root());
  EXPECT_TRUE(log().contains("not valid JSON"));
  EXPECT_TRUE(physics().layers_collide(0, 0));
}

TEST_F(PhysicsTest, ACopiedTemplateGetsItsOwnBody) {
  remake(game_assets());
  ASSERT_TRUE(world().add_scene_from_json(R"({ "objects": [
    { "name": "Ground", "position": [0, -0.5, 0],
      "components": [ { "type": "BoxCollider", "fields": { "size": [40, 1, 40] } } ] },
    { "name": "Crate", "position": [0, 3, 0], "components": [
      { "type": "Rigidbody" }, { "type": "BoxCollider" } ] } ] })"));
  SceneObject* crate = world().find("Crate");
  ASSERT_NE(crate, nullptr);
  // Copied before the first step, while the crate is still in the air. The two fall 2.5 and 5.5
  // units to the same resting height of 0.5, and the different x shows that each is moved by its
  // own body.
  SceneObject* copy = world().instantiate(*crate, Vec3(5, 6, 0), Quat::identity());
  step_seconds(2.5);
  EXPECT_THAT(crate->position().y, FloatNear(0.5f, 0.03f));
  EXPECT_THAT(copy->position().y, FloatNear(0.5f, 0.03f));
  EXPECT_THAT(copy->position().x, FloatNear(5, 0.03f));
  EXPECT_NE(copy->get_component<Rigidbody>(), crate->get_component<Rigidbody>());
}

}  // namespace
}  // namespace physics_testing
