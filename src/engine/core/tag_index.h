#pragma once
// The objects that carry each tag, in creation order, so that a lookup by tag visits only the
// objects that carry it instead of every object in the scene. "Untagged", which nearly every
// object carries, is not kept: a lookup of it scans the scene.

#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {

class SceneObject;

class TagIndex {
 public:
  static constexpr std::string_view kUntagged = "Untagged";

  static bool kept(std::string_view tag) { return tag != kUntagged; }
  void add(SceneObject& object, std::string_view tag);
  void remove(SceneObject& object, std::string_view tag);
  // The objects that carry a kept tag, in creation order (prototypes and inactive ones too).
  const std::vector<SceneObject*>& carrying(std::string_view tag) const;

 private:
  struct Hash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  std::unordered_map<std::string, std::vector<SceneObject*>, Hash, std::equal_to<>> objects_;
};

}  // namespace engine
