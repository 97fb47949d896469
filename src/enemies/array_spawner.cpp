/*
 * Fills a grid with copies of one prefab through a routine. LayOut waits for the prefab, walks the
 * cells and places each copy at the spawner's position plus CellOffset, which is built from one
 * Phase per axis.
 */
#include "enemies/array_spawner.h"

#include "engine/core/engine.h"

namespace game {
namespace {

// The cell's share of its axis, shifted by half when the grid is centred.
float Phase(int index, int count, bool centered) {
  // Four cells give 0, 0.25, 0.5 and 0.75, or -0.5 to 0.25 when centred. With a spacing of 2 the
  // centred offsets are -4, -2, 0 and 2.
  const float p = static_cast<float>(index) / static_cast<float>(count);
  return centered ? p - 0.5f : p;
}

}  // namespace

void ArraySpawner::bind(engine::TypeBuilder<ArraySpawner>& type) {
  type.field("template", &ArraySpawner::prefab, "what is laid out")
      .field("xCount", &ArraySpawner::xCount)
      .field("yCount", &ArraySpawner::yCount)
      .field("zCount", &ArraySpawner::zCount)
      .field("spacing", &ArraySpawner::spacing, "distance between neighbours per axis")
      .field("centered", &ArraySpawner::centered, "centre the grid on the spawner")
      .field("hideInHierarchy", &ArraySpawner::hideInHierarchy)
      .field("spawnAtOnce", &ArraySpawner::spawnAtOnce, "false: one copy per frame");
}

void ArraySpawner::start() {
  start_routine(LayOut(), "LayOut");
}

engine::Vec3 ArraySpawner::CellOffset(int x, int y, int z) const {
  return {spacing.x * static_cast<float>(xCount) * Phase(x, xCount, centered),
          spacing.y * static_cast<float>(yCount) * Phase(y, yCount, centered),
          spacing.z * static_cast<float>(zCount) * Phase(z, zCount, centered)};
}

engine::Routine ArraySpawner::LayOut() {
  co_await engine::wait_until([this] { return static_cast<bool>(prefab); });
  for (int x = 0; x < xCount; ++x) {
    for (int y = 0; y < yCount; ++y) {
      for (int z = 0; z < zCount; ++z) {
        if (!spawnAtOnce) co_await engine::end_of_frame();
        // The prefab is fetched again for each cell, since it may go away between frames; the rest
        // of the grid is then given up.
        const engine::SceneObject* original = prefab.get();
        if (!original) co_return;
        engine().instantiate(*original, object().position() + CellOffset(x, y, z),
                             engine::Quat::identity(), &object());
      }
    }
  }
}

}  // namespace game
