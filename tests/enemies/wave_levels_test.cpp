// The level scenes played headless: the street whose waves come from the table, cleared kill by
// kill for a few levels, and the street of placed enemies whose first area opens once its wave
// is beaten.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "enemies/area_collider_trigger.h"
#include "enemies/hand_pointer.h"
#include "enemies/placed_wave_controller.h"
#include "engine/data/content_loader.h"
#include "engine/physics/box_collider.h"
#include "level/game_starter.h"
#include "level/level_fade.h"
#include "wave_world.h"
#include "world/fader_controller.h"

namespace {

using enemies_test::EnemyWorld;

// Plays whole scenes from the game's content. Load brings a scene to the point where the fight
// runs; after that the tests kill enemies and compare the wave controller, the level bar and the
// shared statics.
class WaveLevelTest : public EnemyWorld {
 protected:
  // The level number is set before load_scene, so nothing in the scene wakes with another level.
  // The intro wait is capped at 1800 frames, 30 s at 60 frames a second, so a stuck intro ends in
  // failed checks and not in an endless loop.
  void Load(const std::string& scene, int level) {
    make_engine(game_assets());
    install_game_systems();
    game::game_data::Instance(world()).level_no = level;
    ASSERT_TRUE(world().load_scene(scene));
    step();
    // The level scene waits frozen for the tap that starts the fight.
    if (auto* starter = world().find_object_of_type<game::game_starter>())
      starter->start_the_game();
    // Level 1 opens with its intro; the fight starts when its fader has handed over.
    for (int frame = 0; frame < 60 * 30 && IntroPlays(); ++frame)
      step();
  }
  // Two stages count as intro. While no object is tagged Player, the cut scene object decides;
  // once the player exists, the fader does, for as long as it is active. A scene with neither
  // gives false at once, so Load goes straight on.
  bool IntroPlays() {
    if (!world().find_with_tag("Player")) return world().find("IntroCutScene") != nullptr;
    auto* fader = world().find_object_of_type<game::FaderController>(/*include_inactive=*/true);
    return fader && fader->object().active_self();
  }
  std::vector<game::EnemyAI*> Alive() {
    std::vector<game::EnemyAI*> out;
    for (game::EnemyAI* ai : world().find_objects_of_type<game::EnemyAI>()) {
      if (!ai->isDead) out.push_back(ai);
    }
    return out;
  }
  // Takes off exactly the hit points that are left. It runs no frame, so a caller can look at the
  // state between the death and the controllers' next update.
  void Kill(game::EnemyAI& enemy) {
    game::HealthSystem* health = enemy.get_component<game::HealthSystem>();
    health->SubstractHealth(health->CurrentHp);
    ASSERT_TRUE(enemy.isDead);
  }
  engine::UiImage& Bar() {
    return *world().find_with_tag("level_bar")->get_component<engine::UiImage>();
  }
  game::GameManagerStatics& statics() { return game::GameManager::Statics(world()); }
};

TEST_F(WaveLevelTest, StreetLevelsAreClearedByKillingEveryWave) {
  for (int level : {1, 6, 12}) {
    SCOPED_TRACE(testing::Message() << "level " << level);
    Load("1", level);
    EXPECT_TRUE(world().content().errors().empty());
    auto* waves = world().find_object_of_type<game::EnemyWave_System>();
    ASSERT_NE(waves, nullptr);
    // Level numbers index the table directly, so level 12 needs at least 13 entries.
    ASSERT_GE(waves->LEVELS.size(), 13u);
    const game::Waves_Info& table = waves->LEVELS[static_cast<size_t>(level)];
    const int total = table.TotalEnemies();
    // Before any kill only the opening group is on the street; the rest of the total has to arrive
    // as enemies die.
    EXPECT_EQ(static_cast<int>(Alive().size()), table.NumOf_MaxAttackers);

    int kills = 0;
    // One kill per 20 frames allows at most 100 kills in 2000 frames. If the waves stop sending
    // enemies, the loop runs out and the kills check below fails.
    for (int frames = 0; kills < total && frames < 2000; ++frames) {
      step();
      for (game::EnemyAI* ai : Alive()) {
        // Spawned on the street, within the camera's reach of the fighter.
        const engine::Vec3 p = ai->object().position();
        EXPECT_GT(p.z, -2.6f);
        EXPECT_LT(p.z, 2.6f);
        EXPECT_GT(p.y, -0.5f);
        // Of the levels played here only level 1 gets this check.
        if (level <= 3) {
          EXPECT_EQ(ai->get_component<game::HealthSystem>()->MaxHp, 8);
        }
      }
      if (frames % 20 != 19) continue;  // a kill every third of a second
      const std::vector<game::EnemyAI*> alive = Alive();
      // A moment with nobody alive is allowed between groups; the kill is then left to the next
      // turn, 20 frames later.
      if (alive.empty()) continue;
      Kill(*alive.front());
      ++kills;
    }
    EXPECT_EQ(kills, total);
    EXPECT_EQ(statics().total_enemies_killed, total);
    EXPECT_EQ(Bar().fill_amount, 1.0f);
    // The loop ends right after the last kill, with no frame run since. The bar is already full,
    // but neither the flag nor the fade may have started yet.
    EXPECT_FALSE(statics().waves_completed);
    auto* fade = world().find_object_of_type<game::Fade_Manager_F>(true);
    ASSERT_NE(fade, nullptr);
    EXPECT_FALSE(fade->is_in_Transition);
    // Covers the roughly three second wait before the win, with 0.05 s, about three frames, to
    // spare.
    step_seconds(3.05);
    // The flag went up and the level manager took it at once (no enemy is left): the win's
    // fade to black is running.
    EXPECT_FALSE(statics().waves_completed);
    EXPECT_TRUE(fade->is_in_Transition);
    EXPECT_TRUE(Alive().empty());
    // currentWave counts from zero, so it must rest on the last wave and not run past it.
    EXPECT_EQ(waves->currentWave, static_cast<int>(table.Waves.size()) - 1);
  }
}

TEST_F(WaveLevelTest, EveryTableKeepsItsOpeningGroupWithinItsWaves) {
  Load("1", 1);
  const auto* waves = world().find_object_of_type<game::EnemyWave_System>();
  ASSERT_NE(waves, nullptr);
  // Entry 0 is a filler, so that level N sits at index N.
  ASSERT_EQ(waves->LEVELS.size(), 22u) << "a table for each of the 21 levels";
  for (size_t level = 1; level <= 21; ++level) {
    const game::Waves_Info& table = waves->LEVELS[level];
    ASSERT_FALSE(table.Waves.empty()) << "level " << level;
    EXPECT_GE(table.NumOf_MaxAttackers, 1) << "level " << level;
    // Checked against each wave, because an opening group larger than a wave would send more
    // enemies than that wave counts.
    for (const game::EnemyWave& wave : table.Waves)
      EXPECT_LE(table.NumOf_MaxAttackers, wave.NumOfEnemies_In_Wave) << "level " << level;
  }
  // Later levels are not smaller than earlier ones.
  EXPECT_LT(waves->LEVELS[1].TotalEnemies(), waves->LEVELS[6].TotalEnemies());
  EXPECT_LT(waves->LEVELS[6].TotalEnemies(), waves->LEVELS[12].TotalEnemies());
  // Neighbouring levels may tie, which is why this check is not strict; the strict ones above make
  // sure the totals do grow over the longer stretch.
  for (size_t level = 2; level <= 21; ++level)
    EXPECT_LE(waves->LEVELS[level - 1].TotalEnemies(), waves->LEVELS[level].TotalEnemies())
        << "level " << level << " is not easier than the one before";
}

// Follows one wave through four kills. Its count goes 2, 1, 0, -1: the area opens when it reaches
// 0, while the win depends on the level's total of four.
TEST_F(WaveLevelTest, PlacedWaveOpensItsAreaOnceItsCountIsBeaten) {
  Load("level_areas", 1);
  EXPECT_TRUE(world().content().errors().empty());
  auto* waves = world().find_object_of_type<game::EnemyWaveSystem>();
  ASSERT_NE(waves, nullptr);
  ASSERT_EQ(waves->EnemyWaves.size(), 2u);
  engine::BoxCollider* first_area = waves->EnemyWaves[0].AreaCollider.get();
  engine::BoxCollider* next_area = waves->EnemyWaves[1].AreaCollider.get();
  ASSERT_TRUE(first_area && next_area);
  auto* camera = world().find_with_tag("MC_gb")->get_component<game::CameraFollow>();
  auto* hand = world().find_object_of_type<game::HandPointer>();
  ASSERT_NE(hand, nullptr);

  // The first frame: the placed three and one extra from the fighter's spawn points.
  for (const engine::ObjectRef& e : waves->EnemyWaves[0].EnemyList)
    EXPECT_TRUE(e->active_self()) << e->name();
  EXPECT_EQ(Alive().size(), 4u);
  EXPECT_TRUE(first_area->object().active_in_hierarchy());
  // A solid collider blocks the way, a trigger lets bodies through. This flag is therefore the
  // difference between a closed and an open area.
  EXPECT_FALSE(first_area->is_trigger());
  EXPECT_EQ(camera->CurrentAreaCollider.get(), first_area);
  EXPECT_FALSE(hand->HandActive) << "shown by the area, hidden again by the wave's start";
  EXPECT_EQ(manager().MaxEnemyAttacking(), 2);
  EXPECT_EQ(waves->total_Enemies_in_this_level, 4);

  // First kill: the count drops to 1, so the area stays closed and the living go from four to
  // three.
  Kill(*Alive().front());
  step();
  EXPECT_EQ(Alive().size(), 3u) << "a wave count of 1 left brings no extra enemy";
  EXPECT_FALSE(first_area->is_trigger());

  // Second kill: the count reaches 0. In one frame the wall becomes a trigger, the camera turns to
  // the next area and the hand comes up.
  Kill(*Alive().front());
  step();
  EXPECT_TRUE(first_area->is_trigger());
  EXPECT_NE(first_area->object().get_component<game::AreaColliderTrigger>(), nullptr);
  EXPECT_EQ(camera->CurrentAreaCollider.get(), next_area);
  EXPECT_TRUE(hand->HandActive);
  // Two of the four enemies are dead, 2 / 4 = 0.5.
  EXPECT_EQ(Bar().fill_amount, 0.5f);

  Kill(*Alive().front());
  step();
  // The count may go below zero. Code that reads it has to allow for that, and passing zero must
  // not open a further area.
  EXPECT_EQ(waves->EnemyWaves[0].NumOfEnemies_In_Wave, -1) << "later kills count the same wave";
  EXPECT_EQ(camera->CurrentAreaCollider.get(), next_area);
  Kill(*Alive().front());
  EXPECT_FALSE(statics().waves_completed) << "the win waits for the next frame";
  step();
  EXPECT_TRUE(statics().waves_completed);
  EXPECT_EQ(Bar().fill_amount, 1.0f);
  EXPECT_EQ(statics().total_enemies_killed, 4);
}

TEST_F(WaveLevelTest, PlacedEnemiesAreHiddenFromWakingToTheFirstFrame) {
  // Load is not used here because it runs a frame, and the state to check exists only between
  // load_scene and the first step.
  make_engine(game_assets());
  install_game_systems();
  ASSERT_TRUE(world().load_scene("level_areas"));
  auto* waves = world().find_object_of_type<game::EnemyWaveSystem>();
  ASSERT_NE(waves, nullptr);
  ASSERT_EQ(waves->EnemyWaves[0].EnemyList.size(), 3u);
  for (const engine::ObjectRef& e : waves->EnemyWaves[0].EnemyList)
    EXPECT_FALSE(e->active_self()) << e->name();
  EXPECT_EQ(waves->Enemy_Spawn_Points.size(), 2u) << "taken from the fighter's UnitState";
}

}  // namespace
