// The scene-placed wave controller built in code: when the extra enemy comes, what waking
// does with listed enemies, the camera's area, and the attacker limit it sets.

#include <gtest/gtest.h>

#include <vector>

#include "enemies/placed_wave_controller.h"
#include "engine/physics/box_collider.h"
#include "wave_world.h"

namespace {

using enemies_test::EnemyWorld;

// Each test starts on a ground 80 units long with the fighter at the origin and one spawn point
// parented to it, 5 units along x, listed among the fighter's points for enemies. Waves() builds a
// controller that stays asleep while a test adjusts it, and Wake() switches it on and runs one
// frame. Kickers() then tells what the controller created from what a test listed, purely by
// object name, so listed enemies must keep the name "Placed".
class PlacedWaveTest : public EnemyWorld {
 protected:
  PlacedWaveTest() {
    Ground(-40, 40);
    engine::SceneObject& fighter = Player({0, 0.05f, 0});
    spawn_ = &world().create_object("Spawn", &fighter);
    spawn_->set_local_position({5, 0, 0});
    fighter.get_component<game::UnitState>()->points_For_enemy = {*spawn_};
  }
  // A wave object, inactive until Wake, with waves of `sizes` each listing `placed` enemies.
  game::EnemyWaveSystem& Waves(std::vector<int> sizes, int placed) {
    engine::SceneObject& o = world().create_object("Waves");
    // Switched off before the component is added, so the controller wakes only once its templates
    // and waves are filled in.
    o.set_active(false);
    auto& waves = o.add_component<game::EnemyWaveSystem>();
    waves.Enemy_Prefabs = {world().template_prototype("enemy_kicker")};
    for (int n : sizes) {
      game::EnemyWave wave;
      wave.NumOfEnemies_In_Wave = n;
      for (int i = 0; i < placed; ++i) {
        // Positions restart for each wave: with two per wave, both waves stand at x = -3 and -4.
        game::EnemyAI& ai = Enemy({-3.0f - static_cast<float>(i), 0.05f, 0}, "Placed");
        wave.EnemyList.push_back(ai.object());
      }
      waves.EnemyWaves.push_back(wave);
    }
    return waves;
  }
  void Wake(game::EnemyWaveSystem& waves) {
    waves.object().set_active(true);
    step();
  }
  std::vector<engine::SceneObject*> Kickers() {
    std::vector<engine::SceneObject*> out;
    for (game::EnemyAI* ai : world().find_objects_of_type<game::EnemyAI>(true)) {
      if (ai->object().name() != "Placed") out.push_back(&ai->object());
    }
    return out;
  }

  engine::SceneObject* spawn_ = nullptr;
};

TEST_F(PlacedWaveTest, TheExtraEnemyComesOnlyWithALaterWaveAndAFirstWaveOfTwoOrMore) {
  struct Case {
    std::vector<int> sizes;
    size_t extra;
  };
  // One wave gives none, a first wave of one gives none, and 2 then 4 gives one. The last case
  // shows that two later waves still bring a single extra enemy.
  const Case cases[] = {{{3}, 0}, {{1, 4}, 0}, {{2, 4}, 1}, {{5, 1, 1}, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "waves " << c.sizes.size() << ", first " << c.sizes[0]);
    // A new engine for each case, so the street built by the constructor has to be built again and
    // spawn_ pointed at the new world's object.
    make_engine(game_assets());
    install_game_systems();
    Ground(-40, 40);
    engine::SceneObject& fighter = Player({0, 0.05f, 0});
    spawn_ = &world().create_object("Spawn", &fighter);
    spawn_->set_local_position({5, 0, 0});
    fighter.get_component<game::UnitState>()->points_For_enemy = {*spawn_};
    // No enemies are listed, so whatever Kickers() finds was created by the controller.
    Wake(Waves(c.sizes, 0));
    const std::vector<engine::SceneObject*> extra = Kickers();
    ASSERT_EQ(extra.size(), c.extra);
    for (engine::SceneObject* e : extra) {
      EXPECT_EQ(e->parent(), nullptr) << "left in the street, not under the spawn point";
      EXPECT_NEAR(e->position().x, 5.0f, 0.1f);
    }
  }
}

TEST_F(PlacedWaveTest, WakingHidesTheListedAndDropsTheDestroyedThenTheFirstWaveShows) {
  game::EnemyWaveSystem& waves = Waves({2, 2}, 2);
  engine::SceneObject& gone = *waves.EnemyWaves[1].EnemyList[0];
  // Destroyed while the controller still sleeps, so the second wave's list holds a dead entry when
  // it wakes and must shrink from two to one.
  world().destroy(gone);
  waves.object().set_active(true);  // wakes: hidden until the first frame
  EXPECT_EQ(waves.EnemyWaves[1].EnemyList.size(), 1u);
  for (const game::EnemyWave& wave : waves.EnemyWaves) {
    for (const engine::ObjectRef& e : wave.EnemyList)
      EXPECT_FALSE(e->active_self());
  }
  step();
  for (const engine::ObjectRef& e : waves.EnemyWaves[0].EnemyList)
    EXPECT_TRUE(e->active_self()) << "the first wave shows";
  for (const engine::ObjectRef& e : waves.EnemyWaves[1].EnemyList)
    EXPECT_FALSE(e->active_self()) << "later waves stay hidden";
  // Equal to the planned sizes, 2 + 2, although only three listed enemies are left.
  EXPECT_EQ(waves.total_Enemies_in_this_level, 4);
}

TEST_F(PlacedWaveTest, FirstAreaClosesTheWayFramesTheCameraAndSetsTheAttackerLimit) {
  engine::SceneObject& rig = world().create_object("CameraRig");
  auto& camera = rig.add_component<game::CameraFollow>();
  // One listed enemy per wave, and a first wave of two with another after it, which also brings
  // the extra enemy. Two are then active against a limit of one, so the limit has something to
  // hold back.
  game::EnemyWaveSystem& waves = Waves({2, 2}, 1);
  waves.MaxAttackers = 1;
  engine::SceneObject& area = world().create_object("Area");
  // Starts switched off, so finding it active later shows that the controller opened the area.
  area.set_active(false);
  auto& box = area.add_component<engine::BoxCollider>();
  waves.EnemyWaves[0].AreaCollider = &box;
  Wake(waves);
  EXPECT_TRUE(area.active_self());
  EXPECT_FALSE(box.is_trigger());
  EXPECT_EQ(camera.CurrentAreaCollider.get(), &box);
  EXPECT_EQ(manager().MaxEnemyAttacking(), 1);
  step_seconds(0.2);
  // Called for its effect on activeEnemies, which is read below; the return value is not needed.
  manager().getActiveEnemies();
  int engaging = 0;
  for (const engine::ObjectRef& e : manager().activeEnemies)
    engaging += e->get_component<game::EnemyAI>()->enemyTactic == game::ENEMYTACTIC::ENGAGE;
  EXPECT_EQ(manager().activeEnemies.size(), 2u) << "the placed one and the extra one";
  EXPECT_EQ(engaging, 1);
}

}  // namespace
