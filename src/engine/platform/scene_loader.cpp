/*
 * Reads scene files in the background without stalling a frame. load_async() queues a shared state
 * and returns a handle on it; begin_frame() then moves the first queued state through waiting,
 * reading, held and activating. scene_changing() marks an activating load done and takes it off
 * the queue, which lets the next one start. The handle reads that same state and sets its
 * activation flag, so a load held by its caller also holds up those queued behind it.
 */
#include "engine/platform/scene_loader.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "engine/data/asset_library.h"

namespace engine {

struct detail::SceneLoadState {
  enum class Phase { kWaiting, kReading, kHeld, kActivating, kDone, kFailed };

  std::string name;
  std::filesystem::path path;
  std::ifstream file;
  size_t total = 0;
  std::string text;
  Phase phase = Phase::kWaiting;
  float progress = 0;
  bool allow_activation = true;
  std::string error;
};

namespace {
using Phase = detail::SceneLoadState::Phase;
// The share of the progress bar that reading the file fills; the rest is the activation.
constexpr float kReadShare = 0.9f;
// The accessors return references, so an empty handle needs an object that outlives the call.
const std::string kNoText;
}  // namespace

const std::string& AsyncSceneLoad::scene_name() const {
  return state_ ? state_->name : kNoText;
}
float AsyncSceneLoad::progress() const {
  return state_ ? state_->progress : 0.0f;
}
bool AsyncSceneLoad::is_done() const {
  // An empty handle is never done, so a routine waiting on one would not end.
  return state_ && (state_->phase == Phase::kDone || state_->phase == Phase::kFailed);
}
bool AsyncSceneLoad::failed() const {
  return state_ && state_->phase == Phase::kFailed;
}
const std::string& AsyncSceneLoad::error() const {
  return state_ ? state_->error : kNoText;
}
bool AsyncSceneLoad::allow_scene_activation() const {
  return state_ && state_->allow_activation;
}
void AsyncSceneLoad::set_allow_scene_activation(bool allow) {
  if (state_) state_->allow_activation = allow;
}

// A slice of zero bytes would never finish a file, so it is raised to 1.
SceneLoader::SceneLoader(Engine& engine, size_t bytes_per_frame)
    : engine_(engine), bytes_per_frame_(bytes_per_frame > 0 ? bytes_per_frame : 1) {}

SceneLoader::~SceneLoader() = default;

bool SceneLoader::load(std::string_view name) {
  return engine_.load_scene(name);
}

AsyncSceneLoad SceneLoader::load_async(std::string_view name) {
  auto state = std::make_shared<detail::SceneLoadState>();
  state->name = std::string(name);
  AssetLibrary* assets = engine_.assets();
  if (auto path = assets ? assets->find_scene(name) : std::nullopt) {
    state->path = *path;
    queue_.push_back(state);
  } else {
    fail(*state, "scene '" + state->name + "' not found" +
                     (assets ? " in " + assets->root().string() + "/scenes" : " (no assets)"));
  }
  return AsyncSceneLoad(state);
}

void SceneLoader::begin_frame() {
  if (!queue_.empty()) advance(*queue_.front());
}

void SceneLoader::advance(detail::SceneLoadState& load) {
  // The phases are chained with plain ifs, so a file that fits in one slice can go from waiting to
  // activating in a single frame.
  if (load.phase == Phase::kWaiting) {
    std::error_code ec;
    load.total = static_cast<size_t>(std::filesystem::file_size(load.path, ec));
    load.file.open(load.path, std::ios::binary);
    if (ec || !load.file) return fail(load, "cannot read " + load.path.string());
    if (load.total > max_file_bytes(FileKind::kContent)) {
      return fail(load, load.path.string() + " is larger than the " +
                            std::to_string(max_file_bytes(FileKind::kContent)) +
                            " bytes a scene file may have");
    }
    load.text.reserve(load.total);
    load.phase = Phase::kReading;
  }
  if (load.phase == Phase::kReading) {
    // A 600 KiB file at 256 KiB a frame is read as 256, 256 and 88 KiB, with progress 0.384, 0.768
    // and 0.9. An empty file gives a zero slice and is complete at once.
    const size_t slice = std::min(bytes_per_frame_, load.total - load.text.size());
    const size_t start = load.text.size();
    load.text.resize(start + slice);
    if (slice > 0 &&
        !load.file.read(load.text.data() + start, static_cast<std::streamsize>(slice))) {
      return fail(load, "cannot read " + load.path.string());
    }
    const bool complete = load.text.size() == load.total;
    // Set outright at the end, so that rounding cannot leave it just below 0.9f for a caller that
    // waits for that value; an empty file also never reaches the division.
    load.progress = complete ? kReadShare
                             : kReadShare * static_cast<float>(load.text.size()) /
                                   static_cast<float>(load.total);
    if (!complete) return;
    load.file.close();
    load.phase = Phase::kHeld;
  }
  if (load.phase == Phase::kHeld && load.allow_activation) {
    // The objects are made at the end of this frame, on the main loop.
    if (!engine_.load_scene_from_text(load.name, std::move(load.text))) {
      return fail(load, "scene '" + load.name + "' cannot be loaded");
    }
    load.phase = Phase::kActivating;
  }
}

void SceneLoader::scene_changing() {
  if (queue_.empty() || queue_.front()->phase != Phase::kActivating) return;
  queue_.front()->phase = Phase::kDone;
  queue_.front()->progress = 1.0f;
  queue_.erase(queue_.begin());
}

void SceneLoader::fail(detail::SceneLoadState& load, std::string reason) {
  load.phase = Phase::kFailed;
  load.error = std::move(reason);
  load.text.clear();
  engine_.log().error("load_async: " + load.error + "; keeping '" + engine_.active_scene_name() +
                      "'");
  // Comes last: dropping the queue's pointer destroys `load` when no handle is left, so advance()
  // returns straight after calling this.
  std::erase_if(queue_, [&](const auto& queued) { return queued.get() == &load; });
}

SceneLoader& scene_loader(Engine& engine) {
  if (auto* existing = engine.system<SceneLoader>()) return *existing;
  return engine.add_system(std::make_unique<SceneLoader>(engine));
}

}  // namespace engine
