/*
 * Builds the JSON text of a run from live engine state and writes text to disk. A LogTally counts
 * through a logger sink while the run goes on; run_report_json then reads that tally, the game's
 * statics and the objects still in the scene, so it needs the scene loaded. Building the text
 * touches no file: write_text_file does that and hands a failure back to its caller.
 */
#include "app/run_report.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>

#include "enemies/enemy_wave.h"
#include "enemies/table_wave_controller.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "level/game_manager.h"
#include "level/game_starter.h"
#include "level/ingame_gui.h"
#include "progress/game_data.h"
#include "units/health_system.h"

namespace app {

LogTally::LogTally(engine::Logger& logger) : logger_(logger) {
  // The sink captures this, so the logger must outlive the tally and the destructor must remove
  // the sink by its id.
  sink_id_ = logger_.add_sink([this](const engine::LogLine& line) {
    if (line.level == engine::LogLevel::kWarning) ++warnings_;
    if (line.level == engine::LogLevel::kError) ++errors_;
  });
}

LogTally::~LogTally() {
  logger_.remove_sink(sink_id_);
}

namespace {

// Adds the level's street, waves and enemies when the scene is a level.
void describe_level(engine::Engine& engine, nlohmann::ordered_json& doc) {
  // Each lookup may find nothing, and then its keys are left out rather than written as zero.
  if (const auto* starter = engine.find_object_of_type<game::game_starter>())
    doc["layout"] = starter->layout_name;
  if (const auto* waves = engine.find_object_of_type<game::EnemyWave_System>()) {
    // The table the level plays (levels past the tabled ones replay an earlier table).
    const int table = waves->current_LevelNumber;
    // Entry 0 is never reported: with 5 entries, tables 1 to 4 pass, while 0 and 5 add neither
    // key.
    if (table > 0 && table < static_cast<int>(waves->LEVELS.size())) {
      const game::Waves_Info& entry = waves->LEVELS[static_cast<size_t>(table)];
      doc["waves"] = entry.Waves.size();
      // A gated street adds its gang to the table's enemies once the waves have started.
      doc["enemies"] = std::max(entry.TotalEnemies(), waves->totalEnemies_This_Level);
    }
  }
  if (const auto* gui = game::IngameGui::Find(engine)) doc["level_seconds"] = gui->time_remain;
  if (engine::SceneObject* fighter = engine.find_with_tag("Player")) {
    if (const auto* health = fighter->get_component<game::HealthSystem>()) {
      doc["fighter_hp"] = health->CurrentHp;
      doc["fighter_max_hp"] = health->MaxHp;
    }
  }
}

}  // namespace

std::string run_report_json(engine::Engine& engine, const RunIdentity& run, const LogTally& log) {
  const game::GameManagerStatics& level = game::GameManager::Statics(engine);
  // Keys keep the order they are added in, so describe_level's land between "frames" and "kills".
  nlohmann::ordered_json doc;
  doc["scene"] = run.scene;
  doc["level"] = game::game_data::Instance(engine).level_no;
  doc["seed"] = run.seed;
  doc["result"] = game::level_result_name(level.result);
  doc["game_seconds"] = engine.time().time();
  doc["frames"] = engine.time().frame_count();
  describe_level(engine, doc);
  doc["kills"] = level.total_enemies_killed;
  doc["coins_paid"] = level.tally.coins_paid;
  doc["items_used"] = {{"medic_kits", level.tally.medic_kits_used},
                       {"power_strikes", level.tally.power_strikes_used},
                       {"butt_kicks", level.tally.butt_kicks_used}};
  doc["warnings"] = log.warnings();
  doc["errors"] = log.errors();
  return doc.dump(2) + "\n";
}

bool write_text_file(const std::filesystem::path& path, const std::string& text,
                     std::string& error) {
  // Binary mode keeps "\n" as one byte on every platform; an existing file is emptied first.
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (out) out << text;
  // Flushing here lets a failed write of buffered text show in the check below; the destructor
  // would drop it silently.
  if (out) out.flush();
  if (!out) {
    error = std::strerror(errno);
    return false;
  }
  return true;
}

}  // namespace app
