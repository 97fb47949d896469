#pragma once
// Loading scenes by name, at once or in the background.
//
// A background load reads the scene file a slice per frame (progress 0 to 0.9), then waits at
// 0.9 while its activation is held; once allowed, the scene replaces every object that was not
// marked to survive at the end of that frame, and progress reads 1. The objects are always
// created on the main loop. A routine can follow it:
//
//   engine::AsyncSceneLoad load = engine::scene_loader(engine()).load_async("main_menu");
//   load.set_allow_scene_activation(false);
//   co_await engine::wait_until([&load] { return load.progress() >= 0.9f; });
//   load.set_allow_scene_activation(true);
//
// (Capture by reference in a co_await: g++ 12 destroys a lambda temporary of a co_await
// expression twice, so a lambda holding a copy of the handle would release it twice.)
//
// Background loads run one after another in the order they were asked for. A scene name that
// does not exist fails at once with a logged error, and the current scene keeps running.

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/engine.h"

namespace engine {

namespace detail {
struct SceneLoadState;
}

// A handle on one background load; copies share the same load.
class AsyncSceneLoad {
 public:
  AsyncSceneLoad() = default;

  bool valid() const { return state_ != nullptr; }
  const std::string& scene_name() const;
  // 0 to 0.9 while the file is read, 0.9 while held, 1 once the scene is active.
  float progress() const;
  // The scene is active, or the load failed.
  bool is_done() const;
  bool failed() const;
  // Why the load failed; empty while it has not.
  const std::string& error() const;
  bool allow_scene_activation() const;
  void set_allow_scene_activation(bool allow);

 private:
  friend class SceneLoader;
  explicit AsyncSceneLoad(std::shared_ptr<detail::SceneLoadState> state)
      : state_(std::move(state)) {}
  std::shared_ptr<detail::SceneLoadState> state_;
};

class SceneLoader : public EngineSystem {
 public:
  static constexpr size_t kDefaultBytesPerFrame = 256 * 1024;

  explicit SceneLoader(Engine& engine, size_t bytes_per_frame = kDefaultBytesPerFrame);
  ~SceneLoader() override;

  // Loads at once (at the end of the frame when called inside one); false when the scene does
  // not exist.
  bool load(std::string_view name);
  AsyncSceneLoad load_async(std::string_view name);
  const std::string& active_scene_name() const { return engine_.active_scene_name(); }
  // How much of a scene file is read each frame; smaller slices spread a load over more frames.
  void set_bytes_per_frame(size_t bytes) { bytes_per_frame_ = bytes > 0 ? bytes : 1; }

  void begin_frame() override;
  void scene_changing() override;

 private:
  void advance(detail::SceneLoadState& load);
  void fail(detail::SceneLoadState& load, std::string reason);

  Engine& engine_;
  size_t bytes_per_frame_;
  std::vector<std::shared_ptr<detail::SceneLoadState>> queue_;  // the first one is read
};

// The engine's scene loader; added on first use when it was not installed.
SceneLoader& scene_loader(Engine& engine);

}  // namespace engine
