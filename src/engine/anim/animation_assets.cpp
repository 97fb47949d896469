/*
 * Caches clips and controllers per engine under their path. A lookup tries the map first, then
 * reads the text, parses it and stores the result, and all loads add their problems to one shared
 * error list.
 */
#include "engine/anim/animation_assets.h"

#include "engine/core/engine.h"
#include "engine/data/asset_library.h"

namespace engine {

AnimationAssets& AnimationAssets::of(Engine& engine) {
  return engine.statics<AnimationAssets>();
}

std::optional<std::string> AnimationAssets::read(Engine& engine, std::string_view path) {
  const AssetLibrary* library = engine.assets();
  if (!library) {
    errors_.push_back({std::string(path), "", "no assets folder to load it from"});
    engine.log().error(errors_.back().to_string());
    return std::nullopt;
  }
  auto text = library->read_text(std::string(path));
  if (!text) errors_.push_back({std::string(path), "", "cannot read the file"});
  return text;
}

std::shared_ptr<const AnimationClip> AnimationAssets::clip(Engine& engine, std::string_view path) {
  const std::string key(path);
  if (auto it = clips_.find(key); it != clips_.end()) return it->second;
  std::shared_ptr<const AnimationClip> loaded;
  if (auto text = read(engine, path)) {
    loaded = AnimationClip::parse(*text, key, errors_, engine.log());
  }
  // A null result is stored too, so later calls find the entry and neither read the file nor
  // report its problems again.
  clips_.emplace(key, loaded);
  return loaded;
}

std::shared_ptr<const AnimatorController> AnimationAssets::controller(Engine& engine,
                                                                      std::string_view path) {
  const std::string key(path);
  if (auto it = controllers_.find(key); it != controllers_.end()) return it->second;
  std::shared_ptr<const AnimatorController> loaded;
  if (auto text = read(engine, path)) {
    // Clips named by a controller go through clip(), so controllers that use the same path share
    // one clip. Base files are fetched as plain text and get no entry of their own here.
    auto load_clip = [&](const std::string& clip_path) { return clip(engine, clip_path); };
    auto load_text = [&](const std::string& base_path) { return read(engine, base_path); };
    loaded = AnimatorController::parse(*text, key, load_clip, errors_, engine.log(), load_text);
  }
  controllers_.emplace(key, loaded);
  return loaded;
}

void AnimationAssets::clear() {
  // Callers that still hold a shared_ptr keep their old clip or controller alive.
  clips_.clear();
  controllers_.clear();
  errors_.clear();
}

}  // namespace engine
