// The sandbox fight street played headless: a scripted player turns to the nearest enemy and
// punches with the keyboard, the way a player holding the keys would, while the street's
// enemies close in, swing, block, stagger, go down and die.

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <limits>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "enemies/enemy_ai.h"
#include "enemies/enemy_manager.h"
#include "engine/input/input_system.h"
#include "engine/render/renderer.h"
#include "player/player_combat.h"
#include "support/world_fixture.h"

namespace {

using testing_support::WorldTest;

// Owns the test's subscription to the enemies' announcement.
class Listener : public engine::Component {};

class SandboxFight : public WorldTest {
 protected:
  SandboxFight() {
    make_engine(game_assets(), 1.0 / 60.0, 7);
    install_game_systems();
    EXPECT_TRUE(world().load_scene("sandbox_fight"));
  }
  ~SandboxFight() override {
    if (subscription_) game::EnemyActions::OnUnitDestroy(world()).unsubscribe(subscription_);
  }

  engine::SceneObject& fighter() { return *world().find_with_tag("Player"); }
  long long frame() { return static_cast<long long>(world().time().frame_count()); }

  // Presses `key` at the next frame and lets go `frames` later.
  void Tap(const std::string& key, int frames) {
    const long long at = frame() + 1;
    const std::string json = R"({"events": [{"frame": )" + std::to_string(at) +
                             R"(, "type": "key_down", "key": ")" + key + R"("}, {"frame": )" +
                             std::to_string(at + frames) + R"(, "type": "key_up", "key": ")" + key +
                             R"("}]})";
    ASSERT_TRUE(world().system<engine::InputSystem>()->add_script_text(json));
  }

  // The living enemy nearest along the street, or nullptr.
  engine::SceneObject* Nearest() {
    engine::SceneObject* best = nullptr;
    float best_dx = std::numeric_limits<float>::infinity();
    for (engine::SceneObject* enemy : world().find_all_with_tag("Enemy")) {
      const float dx = std::abs(enemy->position().x - fighter().position().x);
      if (dx < best_dx) {
        best = enemy;
        best_dx = dx;
      }
    }
    return best;
  }

  // One decision of the scripted player, every few frames: turn to the nearest enemy when it
  // is close, walk toward it when it hangs back, and punch.
  void Decide() {
    engine::SceneObject* enemy = Nearest();
    if (!enemy) return;
    const float dx = enemy->position().x - fighter().position().x;
    // Left is toward +x; the keyboard's "a" walks Left.
    const game::DIRECTION toward = dx > 0 ? game::DIRECTION::Left : game::DIRECTION::Right;
    const char* key = toward == game::DIRECTION::Left ? "a" : "d";
    const auto* combat = fighter().get_component<game::PlayerCombat>();
    if (std::abs(dx) > 2.0f) {
      Tap(key, 12);
    } else if (combat->currentDirection != toward) {
      Tap(key, 2);
    } else {
      Tap("j", 2);
    }
  }

  engine::SubscriptionId subscription_ = 0;
  int destroyed_ = 0;
};

TEST_F(SandboxFight, EnemiesCloseInSwingReactToBlowsAndDie) {
  step();
  const size_t enemies_at_start = game::EnemyManager::of(world()).enemyList.size();
  ASSERT_GE(enemies_at_start, 4u);
  std::vector<engine::ObjectRef> enemies;
  for (const engine::ObjectRef& e : game::EnemyManager::of(world()).enemyList)
    enemies.push_back(e);

  auto& listener = world().create_object("Listener").add_component<Listener>();
  subscription_ = game::EnemyActions::OnUnitDestroy(world()).subscribe(
      listener, [this](engine::SceneObject*) { ++destroyed_; });

  std::map<engine::SceneObject*, float> nearest_approach;
  std::set<game::UNITSTATE> seen;
  int swung = 0;
  constexpr int kFrames = 60 * 40;
  auto all_seen = [&] {
    return destroyed_ >= 1 && seen.count(game::DEFEND) && seen.count(game::HIT) &&
           seen.count(game::KNOCKDOWNGROUNDED);
  };
  for (int i = 0; i < kFrames && !all_seen(); ++i) {
    if (i % 9 == 0) Decide();
    step();
    for (const engine::ObjectRef& e : enemies) {
      if (!e) continue;
      const auto* ai = e->get_component<game::EnemyAI>();
      seen.insert(ai->enemyState);
      const float d = (e->position() - fighter().position()).length();
      auto [it, fresh] = nearest_approach.emplace(e.get(), d);
      if (!fresh && d < it->second) it->second = d;
    }
  }
  for (const engine::ObjectRef& e : enemies) {
    if (e && e->get_component<game::EnemyAI>()->lastAttackTime > 0) ++swung;
  }

  int came_close = 0;
  for (const auto& [enemy, d] : nearest_approach)
    came_close += d < 2.0f ? 1 : 0;
  EXPECT_GE(came_close, 3) << "the engaging enemies closed in";
  EXPECT_GE(swung, 1) << "and swung at the fighter";
  EXPECT_TRUE(seen.count(game::DEFEND)) << "a blow was blocked";
  EXPECT_TRUE(seen.count(game::HIT)) << "a blow staggered";
  EXPECT_TRUE(seen.count(game::KNOCKDOWNGROUNDED)) << "a combo's last blow knocked down";
  EXPECT_GE(destroyed_, 1) << "an enemy died";
  EXPECT_LT(game::EnemyManager::of(world()).enemyList.size(), enemies_at_start);
  for (const auto& line : log().lines()) {
    EXPECT_LT(line.level, engine::LogLevel::kWarning) << line.text;
  }
}

TEST_F(SandboxFight, EveryEnemysBodyIsWatchedForTargetingFromItsFirstFrame) {
  step();
  int enemies = 0;
  for (engine::SceneObject* enemy : world().find_all_with_tag("Enemy")) {
    const engine::Renderer* body = enemy->get_component<game::EnemyAI>()->MeshRenderer();
    ASSERT_NE(body, nullptr) << enemy->path();
    EXPECT_TRUE(body->visibility_watched()) << enemy->path();
    ++enemies;
  }
  EXPECT_GE(enemies, 4);
}

// The grab demo script, played headless: the fighter walks up to the enemy coming at him, seizes
// it and beats it through the whole grab chain with one key press per step, and the last step
// throws it away.
class SandboxFightGrab : public WorldTest {
 protected:
  SandboxFightGrab() {
    make_engine(game_assets());
    install_game_systems();
    EXPECT_TRUE(world().load_scene("sandbox_fight"));
    std::ifstream file(game_assets() / "input" / "sandbox_fight_grab.json");
    const std::string script((std::istreambuf_iterator<char>(file)),
                             std::istreambuf_iterator<char>());
    EXPECT_TRUE(world().system<engine::InputSystem>()->add_script_text(script));
  }
};

TEST_F(SandboxFightGrab, TheScriptedGrabRunsTheWholeChainAndThrowsTheEnemy) {
  auto& combat = *world().find_with_tag("Player")->get_component<game::PlayerCombat>();
  std::vector<std::string> steps;
  std::set<engine::SceneObject*> held, thrown;
  for (int i = 0; i < 60 * 5; ++i) {
    step();
    const std::string trigger = combat.lastAttack ? combat.lastAttack->animTrigger : "";
    if (!trigger.empty() && (steps.empty() || steps.back() != trigger)) steps.push_back(trigger);
    for (engine::SceneObject* enemy : world().find_all_with_tag("Enemy")) {
      const auto* ai = enemy->get_component<game::EnemyAI>();
      if (ai->enemyState == game::GRABCOMBO) held.insert(enemy);
      if (held.count(enemy) && ai->enemyState == game::KNOCKDOWN) thrown.insert(enemy);
    }
  }
  EXPECT_EQ(steps, (std::vector<std::string>{"GRABCOMBOGRAB", "GRABCOMBOHIT1", "GRABCOMBOHIT2",
                                             "GRABCOMBOHIT3KNOCK"}));
  EXPECT_EQ(held.size(), 1u) << "one enemy was seized";
  EXPECT_EQ(thrown, held) << "and thrown by the last step";
  for (const auto& line : log().lines()) {
    EXPECT_LT(line.level, engine::LogLevel::kWarning) << line.text;
  }
}

}  // namespace
