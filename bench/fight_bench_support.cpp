/*
 * Builds seeded game engines on a simulated clock, fills the sandbox street with a crowd, and
 * plays the fighter through scheduled key events. A benchmark calls ScriptedPlayer before each
 * frame and FightCounts after it, and both find the units through EnemyManager's list and the
 * "Player" tag. When the run is over, finish reads the closing state, and check_recorded compares
 * the counts as JSON with the stored run for the same key. The comparison is exact, so changes to
 * the seed, the crowd layout or the key timing call for new recorded counts.
 */
#include "fight_bench_support.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <limits>
#include <nlohmann/json.hpp>
#include <sstream>

#include "enemies/enemy_ai.h"
#include "enemies/enemy_manager.h"
#include "engine/core/type_registry.h"
#include "engine/input/input_system.h"
#include "engine/platform/preferences.h"
#include "engine/render/screen.h"
#include "game_types.h"
#include "level/game_manager.h"
#include "player/player_combat.h"
#include "units/health_system.h"

namespace bench {

namespace {

// A file that cannot be opened gives an empty string. check_recorded takes that as no records yet,
// while crowd_scene_text passes it to a parser that throws.
std::string read_file(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// An FNV-1a step for each byte: xor, then multiply. The result depends on the order of the bytes,
// so units have to be mixed in the same order on each run.
void mix(uint64_t& hash, const void* data, size_t size) {
  const auto* bytes = static_cast<const unsigned char*>(data);
  for (size_t i = 0; i < size; ++i) {
    hash ^= bytes[i];
    hash *= 1099511628211ull;
  }
}

}  // namespace

std::unique_ptr<engine::Engine> make_game_engine(uint64_t seed, bool windowed) {
  game::register_game_types(engine::TypeRegistry::global());
  engine::EngineOptions options;
  options.assets_root = SB_ASSETS_DIR;
  options.seed = seed;
  // Game time comes from this clock in steps of 1/60 s, so a slow machine does not change how the
  // fight plays.
  options.clock = std::make_unique<engine::SimulatedClock>(1.0 / 60.0);
  auto world = std::make_unique<engine::Engine>(std::move(options));
  world->log().set_stderr(false);
  game::GameSystemsOptions systems;
  systems.windowed = windowed;
  game::install_game_systems(*world, systems);
  world->add_system(engine::Preferences::in_memory(world->log()));
  // Frame rates are measured flat out.
  engine::Screen& screen = engine::Screen::of(*world);
  // A scene may set its own frame rate as it starts, which is why measure_windowed sets both
  // values again after its warm-up.
  screen.set_vsync_count(0);
  screen.set_target_frame_rate(0);
  return world;
}

std::string crowd_scene_text(int enemies) {
  engine::Json scene = engine::Json::parse(read_file(SB_ASSETS_DIR "/scenes/sandbox_fight.json"));
  // The brawler is listed twice, so it fills two of every four places. Ten enemies come out as
  // five brawlers, three kickers and two knife throwers.
  static const char* const kKinds[] = {"enemy_brawler", "enemy_kicker", "enemy_knife_thrower",
                                       "enemy_brawler"};
  for (engine::Json& object : scene["objects"]) {
    if (object.value("name", "") != "Enemies") continue;
    engine::Json crowd = engine::Json::array();
    for (int i = 0; i < enemies; ++i) {
      // Alternate sides, three depth lanes, farther out as the crowd grows.
      const float side = i % 2 == 0 ? -1.0f : 1.0f;
      // Pairs step outward from 4 to 17.5 and then wrap: i = 0 stands at -4, i = 5 at 7, i = 20 at
      // -4 again. Together with the three lanes the layout repeats every 60 enemies, so larger
      // crowds share starting spots.
      const float x = side * (4.0f + 1.5f * static_cast<float>(i / 2 % 10));
      const float z = -1.2f + 1.2f * static_cast<float>(i % 3);
      crowd.push_back({{"template", kKinds[i % 4]}, {"position", {x, 0.05f, z}}});
    }
    // This replaces the scene's own children, so a count of 0 leaves an empty street.
    object["children"] = crowd;
  }
  return scene.dump();
}

void ScriptedPlayer::before_frame() {
  // The counter rises on every call, so decisions fall on calls 0, 9, 18 and so on, even while
  // there is no fighter to steer.
  if (frames_seen_++ % 9 != 0) return;
  engine::SceneObject* fighter = engine_.find_with_tag("Player");
  if (!fighter) return;
  const float fx = fighter->position().x;
  engine::SceneObject* nearest = nullptr;
  float best = std::numeric_limits<float>::infinity();
  for (const engine::ObjectRef& ref : game::EnemyManager::of(engine_).enemyList) {
    engine::SceneObject* enemy = ref.get();
    if (!enemy) continue;
    // Distance is measured along x alone and depth is ignored. On a tie the enemy earlier in the
    // list wins.
    const float dx = std::abs(enemy->position().x - fx);
    if (dx < best) {
      best = dx;
      nearest = enemy;
    }
  }
  if (!nearest) return;
  const float dx = nearest->position().x - fx;
  // Left is toward +x; the keyboard's "a" walks Left.
  const game::DIRECTION toward = dx > 0 ? game::DIRECTION::Left : game::DIRECTION::Right;
  const char* key = toward == game::DIRECTION::Left ? "a" : "d";
  const auto* combat = fighter->get_component<game::PlayerCombat>();
  // Walking comes first, then turning, then punching. With the fighter at x = 0 and an enemy at x
  // = 4, "a" is held for 12 frames; at x = 1.5 the fighter turns if it faces away and otherwise
  // punches. Without a PlayerCombat the turning step is passed over.
  if (std::abs(dx) > 2.0f) {
    tap(key, 12);
  } else if (combat && combat->currentDirection != toward) {
    tap(key, 2);
  } else {
    tap("j", 2);
  }
}

void ScriptedPlayer::tap(const std::string& key, int frames) {
  auto* input = engine_.system<engine::InputSystem>();
  // The events start on the frame about to run. With a frame count of 100, tap("j", 2) presses on
  // frame 101 and releases on frame 103.
  const long long at = static_cast<long long>(engine_.time().frame_count()) + 1;
  engine::ScriptedEvent down;
  down.frame = at;
  down.event.type = engine::InputEventType::kKeyDown;
  down.event.key = key;
  // The copy has to be made before down is moved from below, as it takes over the key name.
  engine::ScriptedEvent up = down;
  up.frame = at + frames;
  up.event.type = engine::InputEventType::kKeyUp;
  input->add_event(std::move(down));
  input->add_event(std::move(up));
}

// Call it once after each frame. BM_LevelOneHeadless sets frames itself and does not call this, so
// its state map stays empty and its hash keeps the starting value.
void FightCounts::record_frame(engine::Engine& engine) {
  ++frames;
  for (const engine::ObjectRef& ref : game::EnemyManager::of(engine).enemyList) {
    engine::SceneObject* enemy = ref.get();
    if (!enemy) continue;
    if (const auto* ai = enemy->get_component<game::EnemyAI>())
      ++enemy_state_frames[static_cast<int>(ai->enemyState)];
    const engine::Vec3 p = enemy->position();
    // The raw bytes are hashed, so a difference in the last bit of one coordinate changes the
    // result, and so does a different order of enemyList.
    mix(position_hash, &p, sizeof p);
  }
  if (engine::SceneObject* fighter = engine.find_with_tag("Player")) {
    const engine::Vec3 p = fighter->position();
    mix(position_hash, &p, sizeof p);
  }
}

void FightCounts::finish(engine::Engine& engine) {
  enemies_alive = 0;
  for (const engine::ObjectRef& ref : game::EnemyManager::of(engine).enemyList) {
    if (engine::SceneObject* enemy = ref.get()) {
      const auto* ai = enemy->get_component<game::EnemyAI>();
      enemies_alive += ai && !ai->isDead ? 1 : 0;
    }
  }
  enemies_killed = game::GameManager::Statics(engine).total_enemies_killed;
  if (engine::SceneObject* fighter = engine.find_with_tag("Player")) {
    if (const auto* health = fighter->get_component<game::HealthSystem>())
      damage_taken = health->MaxHp - health->CurrentHp;
  }
}

std::string FightCounts::to_json() const {
  engine::Json states = engine::Json::object();
  // JSON object keys are strings, so the state numbers are turned into text.
  for (const auto& [state, count] : enemy_state_frames)
    states[std::to_string(state)] = count;
  std::ostringstream hash;
  hash << std::hex << position_hash;
  const engine::Json out = {{"frames", frames},
                            {"enemies_alive", enemies_alive},
                            {"enemies_killed", enemies_killed},
                            {"damage_taken", damage_taken},
                            {"enemy_state_frames", states},
                            {"position_hash", hash.str()}};
  return out.dump();
}

std::string check_recorded(const std::string& key, const FightCounts& counts) {
  const std::string path = SB_BENCH_DIR "/recorded_fights.json";
  engine::Json recorded = engine::Json::object();
  const std::string text = read_file(path);
  if (!text.empty()) recorded = engine::Json::parse(text, nullptr, false);
  // A damaged file counts as empty, so a check reports a missing run, and recording starts a new
  // file holding this key alone.
  if (recorded.is_discarded() || !recorded.is_object()) recorded = engine::Json::object();
  // The counts go through text like the stored ones, so both sides of the comparison come from the
  // same parser.
  const engine::Json now = engine::Json::parse(counts.to_json());
  const char* record = std::getenv("SB_BENCH_RECORD");
  if (record && std::strcmp(record, "1") == 0) {
    // Other keys are kept, so one benchmark can be recorded again without losing the rest.
    recorded[key] = now;
    std::ofstream(path, std::ios::binary) << recorded.dump(1) << "\n";
    return {};
  }
  if (!recorded.contains(key)) return "no recorded run '" + key + "' in " + path;
  if (recorded[key] == now) return {};
  return "the seeded fight '" + key + "' played differently: recorded " + recorded[key].dump() +
         ", now " + now.dump();
}

}  // namespace bench
