// The gated streets of the level scene: a gang stands between the start and a shut gate; the
// gate holds until they are beaten, then the hand points on, and the fighter walking through
// swings it open and brings the level's own waves. Every gated street is checked from its
// template, and level 3's alley is played through its gate with keys, also by a fighter who
// presses on the gate as the gang falls.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "enemies/area_collider_trigger.h"
#include "enemies/hand_pointer.h"
#include "enemies/placed_wave_controller.h"
#include "engine/anim/animation_assets.h"
#include "engine/anim/animator.h"
#include "engine/physics/box_collider.h"
#include "engine/ui/ui_image.h"
#include "scenarios/level_scene_fixture.h"

namespace {

using testing_support::LevelScene;

constexpr const char* kWayOn = "d";  // toward -x, the screen's right, where the hand points
constexpr const char* kGatedStreets[] = {"street_alley", "street_night"};
constexpr const char* kGateClip = "animation/streets/gate_open.clip.json";

TEST_F(LevelScene, EveryGatedStreetHasAGangBeforeAShutGateAndTheRoadBeyond) {
  Load(2);
  for (const char* street : kGatedStreets) {
    SCOPED_TRACE(street);
    engine::SceneObject* layout = world().template_prototype(street);
    ASSERT_NE(layout, nullptr);
    EXPECT_TRUE(world().content().errors().empty());
    auto* placed = layout->get_component_in_children<game::EnemyWaveSystem>(true);
    ASSERT_NE(placed, nullptr) << "the street's area waves";
    ASSERT_TRUE(placed->GuardsTheWayOn());
    const game::EnemyWave& gang = placed->EnemyWaves.front();
    EXPECT_EQ(gang.NumOfEnemies_In_Wave, static_cast<int>(gang.EnemyList.size()))
        << "the gate opens when the gang it lists is beaten, no sooner, no later";
    EXPECT_GE(placed->Waves_Spawned, static_cast<int>(placed->EnemyWaves.size()))
        << "no enemy comes but the gang";
    const engine::SceneObject& gate = gang.AreaCollider->object();
    EXPECT_FALSE(gang.AreaCollider->is_trigger()) << "shut at the start";
    EXPECT_EQ(gate.layer(), world().layers().layer_by_name("IgnoreRaycast"))
        << "out of the wall probes, which see an open gate's trigger too";
    const auto* swing = gate.get_component<engine::Animator>();
    ASSERT_NE(swing, nullptr) << "it swings open";
    EXPECT_FALSE(swing->enabled()) << "only once the fighter walks in";
    auto clip = engine::AnimationAssets::of(world()).clip(world(), kGateClip);
    ASSERT_NE(clip, nullptr);
    ASSERT_FALSE(clip->bones.empty());
    for (const auto& track : clip->bones)
      EXPECT_NE(gate.find_child(track.bone), nullptr) << "the gate has no part " << track.bone;
    for (const engine::ObjectRef& enemy : gang.EnemyList) {
      ASSERT_TRUE(enemy);
      EXPECT_NE(enemy->get_component<game::EnemyAI>(), nullptr) << enemy->name();
      const float x = enemy->local_position().x;
      EXPECT_LT(x, 0) << "on the way on";
      EXPECT_GT(x, gate.local_position().x) << "on the fighter's side of the gate";
      EXPECT_GT(x, -10.5f) << "within the enemies' sight of the start";
    }
    ASSERT_TRUE(placed->EnemyWaves[1].AreaCollider) << "the road beyond";
    EXPECT_LT(placed->EnemyWaves[1].AreaCollider->object().local_position().x,
              gate.local_position().x);
  }
}

TEST_F(LevelScene, TheAlleysGangHoldsTheGateAndTheFighterPushesThroughToTheLevelsWaves) {
  Load(3);
  TapToStart();
  EXPECT_TRUE(world().content().errors().empty());
  ASSERT_NE(world().find("Street Alley"), nullptr) << "level 3 plays the alley";
  auto* waves = world().find_object_of_type<game::EnemyWave_System>();
  ASSERT_NE(waves, nullptr);
  const game::EnemyWaveSystem* placed = waves->Gate();
  ASSERT_NE(placed, nullptr) << "the table waits behind the gate";
  engine::BoxCollider& gate = *placed->EnemyWaves.front().AreaCollider;
  const float gate_x = gate.object().position().x;
  const int table = waves->LEVELS[3].TotalEnemies();
  std::vector<game::EnemyAI*> gang = Alive();
  ASSERT_EQ(gang.size(), 2u) << "the gang and nobody else";
  for (game::EnemyAI* ai : gang)
    EXPECT_EQ(ai->object().name().rfind("Gang", 0), 0u) << ai->object().name();
  auto* hand = world().find_object_of_type<game::HandPointer>();
  ASSERT_NE(hand, nullptr);
  EXPECT_FALSE(hand->HandActive);

  // The shut gate stops the fighter.
  Fighter().set_position({gate_x + 1.5f, Fighter().position().y, 0});
  testing_support::QueueKey(world(), kWayOn, 120);
  step(125);
  EXPECT_GT(Fighter().position().x, gate_x) << "through a shut gate";

  // Stepped back from the gate, the fighter sees it unlock when the gang is down.
  Fighter().set_position({gate_x + 4, Fighter().position().y, 0});
  for (game::EnemyAI* ai : gang)
    Kill(ai->object());
  step();
  EXPECT_TRUE(gate.is_trigger()) << "the gate unlocks when the gang is down";
  EXPECT_NE(gate.object().get_component<game::AreaColliderTrigger>(), nullptr);
  EXPECT_TRUE(hand->HandActive) << "and the hand points on";
  EXPECT_TRUE(Shown("HUD/IngamePanel/Hand/Picture"));
  auto& bar = *world().find_with_tag("level_bar")->get_component<engine::UiImage>();
  EXPECT_FLOAT_EQ(bar.fill_amount, 2.0f / static_cast<float>(table + 2));
  EXPECT_EQ(game::GameManager::Statics(world()).total_enemies_killed, 2);
  step_seconds(3);
  EXPECT_TRUE(Alive().empty()) << "the street waits for the fighter to walk on";
  auto* swing = gate.object().get_component<engine::Animator>();
  EXPECT_FALSE(swing->enabled());

  // Walking through swings the gate open and brings the level's first wave.
  testing_support::QueueKey(world(), kWayOn, 150);
  step(155);
  EXPECT_LT(Fighter().position().x, gate_x) << "through the open gate";
  EXPECT_TRUE(swing->enabled());
  EXPECT_FALSE(hand->HandActive);
  EXPECT_EQ(waves->Gate(), nullptr);
  EXPECT_FALSE(placed->enabled());
  EXPECT_EQ(static_cast<int>(Alive().size()), waves->LEVELS[3].NumOf_MaxAttackers);
  step_seconds(1);
  // Each leaf has turned away from the fighter: its far end now lies past the gate.
  for (const char* leaf : {"LeafBack", "LeafFront"}) {
    engine::SceneObject* end =
        world().find("Street Alley/Street Areas/Gate/" + std::string(leaf) + "/Bar 7");
    ASSERT_NE(end, nullptr) << leaf;
    EXPECT_LT(end->position().x, gate_x - 2.0f) << leaf;
  }
}

TEST_F(LevelScene, AFighterPressingOnTheGateWhenTheGangFallsIsLetThrough) {
  Load(3);
  TapToStart();
  auto* waves = world().find_object_of_type<game::EnemyWave_System>();
  ASSERT_NE(waves, nullptr);
  ASSERT_NE(waves->Gate(), nullptr);
  engine::BoxCollider& gate = *waves->Gate()->EnemyWaves.front().AreaCollider;
  const float gate_x = gate.object().position().x;
  Fighter().set_position({gate_x + 1.5f, Fighter().position().y, 0});
  testing_support::QueueKey(world(), kWayOn, 200);
  step(60);
  ASSERT_GT(Fighter().position().x, gate_x) << "held by the shut gate";
  for (game::EnemyAI* ai : Alive())
    Kill(ai->object());
  step(3);
  EXPECT_EQ(waves->Gate(), nullptr) << "the touch counts as walking in";
  EXPECT_EQ(static_cast<int>(Alive().size()), waves->LEVELS[3].NumOf_MaxAttackers);
  EXPECT_TRUE(gate.object().get_component<engine::Animator>()->enabled());
  step(150);
  EXPECT_LT(Fighter().position().x, gate_x) << "and on through the open gate";
}

}  // namespace
