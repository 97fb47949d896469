#pragma once
// A small street made in code for the enemy tests: a ground (or several pieces of it) on the
// "Environment" layer, the real fighter as the player, and enemies built like the enemy
// templates: a root with a body, a capsule, hit points and the brain, and a model child with
// an animation controller (no state machine: parameters are logged once and ignored) and the
// animation facade.

#include "enemies/enemy_ai.h"
#include "enemies/enemy_manager.h"
#include "engine/anim/animator.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/rigidbody.h"
#include "support/world_fixture.h"
#include "units/health_system.h"
#include "units/unit_animator.h"

namespace enemies_test {

class EnemyWorld : public testing_support::WorldTest {
 protected:
  EnemyWorld() {
    make_engine(game_assets());
    install_game_systems();
  }

  int layer(const char* name) { return world().layers().layer_by_name(name); }

  // A static box of scenery spanning x0..x1 along the street, its top at `top`.
  engine::SceneObject& Block(float x0, float x1, float top, float height = 1.0f,
                             float depth = 10.0f) {
    engine::SceneObject& o = world().create_object("Block");
    o.set_layer(layer("Environment"));
    o.set_position({(x0 + x1) * 0.5f, top - height * 0.5f, 0});
    o.add_component<engine::BoxCollider>().set_size({x1 - x0, height, depth});
    return o;
  }
  engine::SceneObject& Ground(float x0 = -20, float x1 = 20) { return Block(x0, x1, 0); }

  engine::SceneObject& Player(engine::Vec3 position) {
    engine::SceneObject* prototype = world().template_prototype("fighter");
    EXPECT_NE(prototype, nullptr);
    player_ = world().instantiate(*prototype, position, engine::Quat::identity());
    return *player_;
  }
  engine::SceneObject& player() { return *player_; }

  game::EnemyAI& Enemy(engine::Vec3 position, const char* name = "Enemy") {
    engine::SceneObject& root = world().create_object(name);
    root.set_tag("Enemy");
    root.set_layer(layer("Enemy"));
    root.set_position(position);
    root.add_component<engine::Rigidbody>().set_constraints(
        engine::RigidbodyConstraints::kFreezeRotation);
    auto& capsule = root.add_component<engine::CapsuleCollider>();
    capsule.set_radius(0.3f);
    capsule.set_height(1.8f);
    capsule.set_center({0, 0.9f, 0});
    capsule.set_friction(0);
    root.add_component<game::HealthSystem>();
    auto& ai = root.add_component<game::EnemyAI>();
    ai.randomizeValues = false;
    ai.CollisionLayer = world().layers().mask({"Environment"});
    game::DamageObject punch;
    punch.animTrigger = "EnemyPunch1";
    punch.damage = 3;
    punch.duration = 0.3f;
    punch.CollSize = 1.0f;
    punch.collDistance = 0.7f;
    punch.collHeight = 1.2f;
    ai.AttackList = {punch};
    engine::SceneObject& model = world().create_object("Model", &root);
    model.add_component<engine::Animator>();
    model.add_component<game::UnitAnimator>().IsEmeny = true;
    return ai;
  }

  game::EnemyManager& manager() { return game::EnemyManager::of(world()); }
  float now() { return static_cast<float>(world().time().time()); }

 private:
  engine::SceneObject* player_ = nullptr;
};

}  // namespace enemies_test
