// The level bot plays the real level scene through input events only: it wins the first level
// whatever the seed, every crowded level it plays ends in exactly one result, and a recording
// of its input replays without it to the same report, field for field.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <ostream>
#include <string>

#include "app/run_report.h"
#include "bot/level_bot.h"
#include "engine/anim/animator.h"
#include "engine/input/input_system.h"
#include "scenarios/level_scene_fixture.h"
#include "support/case_names.h"

namespace {

using testing_support::LevelScene;

class LevelBotTest : public LevelScene {
 protected:
  // Plays `level` from the scene load with the bot (and, when asked, a recording of every
  // event), until a second after the level's end or `max_seconds` of game clock.
  void PlayWithBot(int level, uint64_t seed, bool record = false, double max_seconds = 400) {
    tally_.reset();  // it unhooks itself from the logger of the engine Prepare replaces
    Prepare(seed);
    tally_ = std::make_unique<app::LogTally>(world().log());
    if (record) world().system<engine::InputSystem>()->start_recording();
    bot_ = &game::install_level_bot(world(), seed);
    LoadScene(level);
    const int max_frames = static_cast<int>(max_seconds * 60);
    for (int frame = 0; frame < max_frames && !(bot_->finished() && bot_->frames_since_end() >= 60);
         ++frame)
      step();
  }

  // Plays `level` with no bot, from a recorded script, for as many frames as it lasted.
  void Replay(int level, uint64_t seed, const std::string& script) {
    tally_.reset();
    Prepare(seed);
    tally_ = std::make_unique<app::LogTally>(world().log());
    auto* input = world().system<engine::InputSystem>();
    ASSERT_TRUE(input->add_script_text(script));
    LoadScene(level);
    const long long frames = input->script_length_frames().value_or(0);
    while (static_cast<long long>(world().time().frame_count()) < frames)
      step();
  }

  std::string Recording() {
    engine::InputScript recording = world().system<engine::InputSystem>()->recorded();
    recording.set_length_frames(static_cast<long long>(world().time().frame_count()));
    return recording.to_json();
  }

  nlohmann::json Report(uint64_t seed) {
    return nlohmann::json::parse(app::run_report_json(world(), {"1", seed}, *tally_));
  }

  game::LevelResult Result() { return game::GameManager::Statics(world()).result; }

  game::LevelBot* bot_ = nullptr;
  std::unique_ptr<app::LogTally> tally_;

 private:
  void LoadScene(int level) {
    game::game_data::Instance(world()).level_no = level;
    ASSERT_TRUE(world().load_scene("1"));
  }
};

class BotWinsLevelOne : public LevelBotTest, public ::testing::WithParamInterface<uint64_t> {};

TEST_P(BotWinsLevelOne, FromTheTapToTheSuccessPanel) {
  PlayWithBot(1, GetParam());
  ASSERT_TRUE(bot_->finished()) << "the level never ended";
  EXPECT_EQ(Result(), game::LevelResult::kWon);
  EXPECT_TRUE(Shown("HUD/SuccessPanel"));
  EXPECT_FALSE(Shown("HUD/FailPanel"));
  ExpectNoWarnings();
}

INSTANTIATE_TEST_SUITE_P(Seeds, BotWinsLevelOne, ::testing::Values(1, 2, 3, 4, 5, 6, 7, 8),
                         [](const auto& run) { return "Seed" + std::to_string(run.param); });

struct CrowdRun {
  int level;
  uint64_t seed;
};

void PrintTo(const CrowdRun& run, std::ostream* os) {
  *os << "level " << run.level << ", seed " << run.seed;
}

class CrowdedLevelsEndOnce : public LevelBotTest, public ::testing::WithParamInterface<CrowdRun> {};

// Crowds are where two results or none used to come from: blows landing on a dead fighter,
// the last enemy falling after the fighter.
TEST_P(CrowdedLevelsEndOnce, InExactlyOneResultThatAgreesWithTheFighter) {
  PlayWithBot(GetParam().level, GetParam().seed);
  ASSERT_TRUE(bot_->finished()) << "still running after the whole budget";
  const bool fighter_dead = Fighter().get_component<game::HealthSystem>()->isDead();
  EXPECT_NE(Result(), game::LevelResult::kRunning);
  if (fighter_dead) {
    EXPECT_EQ(Result(), game::LevelResult::kLost) << "a dead fighter won";
  }
  EXPECT_NE(Shown("HUD/SuccessPanel"), Shown("HUD/FailPanel")) << "one result panel";
  EXPECT_EQ(log().count(" won after ") + log().count(" lost after "), 1);
}

INSTANTIATE_TEST_SUITE_P(Levels, CrowdedLevelsEndOnce,
                         ::testing::Values(CrowdRun{8, 1}, CrowdRun{8, 2}, CrowdRun{12, 1},
                                           CrowdRun{12, 3}, CrowdRun{16, 2}, CrowdRun{21, 1},
                                           CrowdRun{21, 4}),
                         [](const auto& run) {
                           return "Level" + std::to_string(run.param.level) + "Seed" +
                                  std::to_string(run.param.seed);
                         });

struct KindRun {
  const char* name;
  int level;
  uint64_t seed;
  const char* gate;  // the street's gate, for a gated street
};

class EveryKindOfLevel : public LevelBotTest, public ::testing::WithParamInterface<KindRun> {};

// A plain street, a gated one and a boss level, each played to its end through input events.
TEST_P(EveryKindOfLevel, IsWonWithEveryEnemyOfTheStreetBeatenOnce) {
  const KindRun& run = GetParam();
  PlayWithBot(run.level, run.seed);
  ASSERT_TRUE(bot_->finished()) << "the level never ended";
  EXPECT_EQ(Result(), game::LevelResult::kWon);
  const nlohmann::json r = Report(run.seed);
  EXPECT_EQ(r["kills"], r["enemies"]);
  EXPECT_EQ(r["warnings"], 0);
  EXPECT_EQ(r["errors"], 0);
  if (run.gate) {
    const engine::SceneObject* gate = world().find(run.gate);
    ASSERT_NE(gate, nullptr);
    EXPECT_TRUE(gate->get_component<engine::Animator>()->enabled()) << "pushed open on the way";
    const auto* waves = world().find_object_of_type<game::EnemyWave_System>();
    EXPECT_GT(r["enemies"].get<int>(), waves->LEVELS[static_cast<size_t>(run.level)].TotalEnemies())
        << "the gang comes on top of the level's table";
  }
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, EveryKindOfLevel,
    ::testing::Values(KindRun{"plain street", 2, 1, nullptr},
                      KindRun{"gated street", 3, 2, "Street Alley/Street Areas/Gate"},
                      KindRun{"boss level", 5, 3, nullptr},
                      KindRun{"gated boss finale", 21, 2, "Street Night/Street Areas/Gate"}),
    testing_support::NameCase());

TEST_F(LevelBotTest, ARecordedRunReplaysWithoutTheBotToTheSameReport) {
  PlayWithBot(1, 5, /*record=*/true);
  ASSERT_TRUE(bot_->finished());
  const nlohmann::json played = Report(5);
  const std::string recording = Recording();

  Replay(1, 5, recording);
  EXPECT_EQ(Report(5), played) << recording;
  EXPECT_EQ(Result(), game::LevelResult::kWon);
}

TEST_F(LevelBotTest, AnotherSeedGivesAnotherFight) {
  PlayWithBot(1, 5);
  const nlohmann::json first = Report(5);
  PlayWithBot(1, 6);
  nlohmann::json second = Report(6);
  second["seed"] = 5;
  EXPECT_NE(second, first);
}

TEST_F(LevelBotTest, TheReportOfAWonLevel) {
  PlayWithBot(1, 2);
  const nlohmann::json r = Report(2);
  EXPECT_EQ(r["scene"], "1");
  EXPECT_EQ(r["level"], 1);
  EXPECT_EQ(r["seed"], 2);
  EXPECT_EQ(r["result"], "won");
  EXPECT_EQ(r["layout"], "Street Market");
  EXPECT_EQ(r["kills"], r["enemies"]);
  EXPECT_GT(r["waves"].get<int>(), 0);
  EXPECT_EQ(r["coins_paid"], engine::preferences(world()).get_int("total_coins"));
  EXPECT_GT(r["fighter_hp"].get<int>(), 0);
  EXPECT_EQ(r["fighter_max_hp"], 150);
  EXPECT_EQ(r["frames"], world().time().frame_count());
  EXPECT_GT(r["game_seconds"].get<double>(), r["level_seconds"].get<double>())
      << "the level clock starts at the tap";
  EXPECT_EQ(r["items_used"],
            (nlohmann::json{{"medic_kits", 0}, {"power_strikes", 0}, {"butt_kicks", 0}}));
  EXPECT_EQ(r["warnings"], 0);
  EXPECT_EQ(r["errors"], 0);
}

TEST_F(LevelBotTest, TheReportOfALostLevel) {
  PlayWithBot(1, 3, false, /*max_seconds=*/18);  // the intro, then a few seconds of fight
  ASSERT_FALSE(bot_->finished());
  EXPECT_EQ(Report(3)["result"], "running");
  Kill(Fighter());
  for (int frame = 0; frame < 60 * 5 && !bot_->finished(); ++frame)
    step();
  const nlohmann::json r = Report(3);
  EXPECT_EQ(r["result"], "lost");
  EXPECT_EQ(r["fighter_hp"], 0);
  EXPECT_EQ(r["coins_paid"], engine::preferences(world()).get_int("total_coins"));
  EXPECT_LT(r["kills"].get<int>(), r["enemies"].get<int>());
}

}  // namespace
