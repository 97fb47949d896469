#pragma once
// Decoration: lays out copies of a template on a grid of xCount × yCount × zCount around (or
// from) its own position, all at once or one copy per frame, as children of itself.

#include <string_view>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/routine.h"
#include "engine/core/type_registry.h"

namespace game {

class ArraySpawner : public engine::Component {
 public:
  static constexpr std::string_view kTypeName = "ArraySpawner";
  static void bind(engine::TypeBuilder<ArraySpawner>& type);

  engine::ObjectRef prefab;  // authored as "template"
  int xCount = 1, yCount = 1, zCount = 1;
  engine::Vec3 spacing = engine::Vec3::one();
  bool centered = true;
  // The engine keeps no scene listing to hide the copies from; kept so that authored scenes
  // read the same everywhere.
  bool hideInHierarchy = true;
  bool spawnAtOnce = false;

  void start() override;

  // Where the copy of grid cell (x, y, z) goes, relative to the spawner's position.
  engine::Vec3 CellOffset(int x, int y, int z) const;

 private:
  engine::Routine LayOut();
};

}  // namespace game
