#pragma once
// The clips and controllers of one engine, loaded on first use by their path relative to the
// assets root ("animation/mannequin/idle.clip.json") and shared afterwards. A file that cannot
// be loaded is reported once (file, JSON pointer, reason) and stays unavailable until clear().

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/anim/animation_clip.h"
#include "engine/anim/animator_controller.h"
#include "engine/data/content_error.h"

namespace engine {

class Engine;

class AnimationAssets {
 public:
  // The engine's cache (one per engine, made on first use).
  static AnimationAssets& of(Engine& engine);

  std::shared_ptr<const AnimationClip> clip(Engine& engine, std::string_view path);
  std::shared_ptr<const AnimatorController> controller(Engine& engine, std::string_view path);

  // Every problem found in the files loaded so far.
  const std::vector<ContentError>& errors() const { return errors_; }
  // Forgets every file, so that the next use reads it again.
  void clear();

 private:
  std::optional<std::string> read(Engine& engine, std::string_view path);

  std::unordered_map<std::string, std::shared_ptr<const AnimationClip>> clips_;
  std::unordered_map<std::string, std::shared_ptr<const AnimatorController>> controllers_;
  std::vector<ContentError> errors_;
};

}  // namespace engine
