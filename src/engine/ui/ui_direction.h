#pragma once
// Which way a slider or scroll bar grows.

#include "engine/core/math.h"
#include "engine/ui/rect2d.h"

namespace engine {

enum class UiDirection { kLeftToRight, kRightToLeft, kBottomToTop, kTopToBottom };

inline int direction_axis(UiDirection d) {
  return d == UiDirection::kLeftToRight || d == UiDirection::kRightToLeft ? 0 : 1;
}
inline bool direction_reversed(UiDirection d) {
  return d == UiDirection::kRightToLeft || d == UiDirection::kTopToBottom;
}
// How far `local` lies along a track rectangle's growing axis, from its start edge, in the
// rectangle's units (not clamped).
inline float distance_along(const Rect2D& track, Vec2 local, UiDirection d) {
  return direction_axis(d) == 0 ? local.x - track.min.x : local.y - track.min.y;
}
inline float track_extent(const Rect2D& track, UiDirection d) {
  return direction_axis(d) == 0 ? track.width() : track.height();
}

}  // namespace engine
