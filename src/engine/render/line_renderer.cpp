/*
 * Holds a line's points and widths and turns them into world-space points and bounds. Both come
 * from world_points(), so drawing and bounds agree on where the line lies.
 */
#include "engine/render/line_renderer.h"

#include <algorithm>

#include "engine/core/scene_object.h"

namespace engine {

void LineRenderer::bind(TypeBuilder<LineRenderer>& type) {
  type.field("positions", &LineRenderer::positions)
      .field("start_width", &LineRenderer::start_width)
      .field("end_width", &LineRenderer::end_width)
      .field("start_color", &LineRenderer::start_color)
      .field("end_color", &LineRenderer::end_color)
      .field("use_world_space", &LineRenderer::use_world_space);
}

void LineRenderer::set_position_count(int count) {
  // A negative count empties the line; shrinking drops points from the end and keeps the rest.
  positions.resize(static_cast<size_t>(std::max(0, count)));
}

void LineRenderer::set_position(int index, Vec3 position) {
  if (index < 0 || index >= position_count()) return;
  positions[static_cast<size_t>(index)] = position;
}

Vec3 LineRenderer::get_position(int index) const {
  if (index < 0 || index >= position_count()) return {};
  return positions[static_cast<size_t>(index)];
}

std::vector<Vec3> LineRenderer::world_points() const {
  if (use_world_space) return positions;
  std::vector<Vec3> out;
  out.reserve(positions.size());
  for (const Vec3& p : positions)
    out.push_back(object().transform_point(p));
  return out;
}

RenderBounds LineRenderer::world_bounds() const {
  RenderBounds b;
  // Pads by the wider end in every axis, since a ribbon facing the camera may spread in any
  // direction. With widths 0.05 and 0.2, a point at the origin gives a box from -0.2 to 0.2.
  const float pad = std::max(start_width, end_width);
  for (const Vec3& p : world_points()) {
    b.add(p - Vec3{pad, pad, pad});
    b.add(p + Vec3{pad, pad, pad});
  }
  return b;
}

}  // namespace engine
