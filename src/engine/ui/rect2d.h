#pragma once
// An axis-aligned rectangle in UI space: canvas units or screen pixels, origin at the bottom
// left, y up (the GL window convention).

#include <algorithm>

#include "engine/core/math.h"

namespace engine {

struct Rect2D {
  Vec2 min, max;

  constexpr Rect2D() = default;
  constexpr Rect2D(Vec2 min_, Vec2 max_) : min(min_), max(max_) {}
  static constexpr Rect2D from_size(Vec2 min, Vec2 size) { return {min, min + size}; }

  constexpr float width() const { return max.x - min.x; }
  constexpr float height() const { return max.y - min.y; }
  constexpr Vec2 size() const { return max - min; }
  constexpr Vec2 center() const { return (min + max) * 0.5f; }
  constexpr bool empty() const { return max.x <= min.x || max.y <= min.y; }
  // Half-open on the top and right edges, so neighbouring rectangles never both contain a point.
  constexpr bool contains(Vec2 p) const {
    return p.x >= min.x && p.x < max.x && p.y >= min.y && p.y < max.y;
  }
  constexpr bool contains(const Rect2D& r) const {
    return r.min.x >= min.x && r.max.x <= max.x && r.min.y >= min.y && r.max.y <= max.y;
  }
  Rect2D intersect(const Rect2D& o) const {
    return {{std::max(min.x, o.min.x), std::max(min.y, o.min.y)},
            {std::min(max.x, o.max.x), std::min(max.y, o.max.y)}};
  }
  constexpr Rect2D scaled(float s) const { return {min * s, max * s}; }
  constexpr bool operator==(const Rect2D&) const = default;
};

}  // namespace engine
