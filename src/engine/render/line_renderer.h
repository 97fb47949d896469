#pragma once
// A line through a list of points, drawn as a flat ribbon that faces the camera (a grappling
// rope, a laser sight). Points are in world space, or in the object's space when
// `use_world_space` is off.

#include <vector>

#include "engine/core/type_registry.h"
#include "engine/render/renderer.h"

namespace engine {

class LineRenderer : public Renderer {
 public:
  static constexpr std::string_view kTypeName = "LineRenderer";
  static void bind(TypeBuilder<LineRenderer>& type);

  std::vector<Vec3> positions;
  float start_width = 0.05f;
  float end_width = 0.05f;
  Color start_color = Color::white();
  Color end_color = Color::white();
  bool use_world_space = true;

  int position_count() const { return static_cast<int>(positions.size()); }
  void set_position_count(int count);
  // Out-of-range indices are ignored.
  void set_position(int index, Vec3 position);
  Vec3 get_position(int index) const;
  // The points in world space, for drawing.
  std::vector<Vec3> world_points() const;
  RenderBounds world_bounds() const override;
};

}  // namespace engine
