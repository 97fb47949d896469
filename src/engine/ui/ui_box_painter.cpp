#include "engine/ui/ui_box_painter.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace engine {

namespace {

constexpr float kEdge = 0.5f;  // half the soft edge, in pixels
// The shadow's fall-off: alpha kept at its middle, as a share of the full shadow colour.
constexpr float kShadowMiddle = 0.35f;

// Corner points of a contour: enough that a large radius stays round, one for a square corner.
int points_per_corner(float radius) {
  if (radius <= kEdge) return 1;
  return std::clamp(static_cast<int>(std::ceil(radius / 3.0f)) + 1, 3, 10);
}

// The outline of the box grown by `d` pixels (shrunk when negative), counter-clockwise from the
// top-right corner, `k` points a corner.
void contour(const Rect2D& box, float radius, float d, int k, std::vector<Vec2>& out) {
  out.clear();
  const Vec2 c = box.center();
  Rect2D r({box.min.x - d, box.min.y - d}, {box.max.x + d, box.max.y + d});
  // A box shrunk past its middle is a point.
  if (r.min.x > c.x) r.min.x = r.max.x = c.x;
  if (r.min.y > c.y) r.min.y = r.max.y = c.y;
  const float rad = std::clamp(radius + d, 0.0f, std::min(r.width(), r.height()) * 0.5f);
  const Vec2 centres[4] = {{r.max.x - rad, r.max.y - rad},
                           {r.min.x + rad, r.max.y - rad},
                           {r.min.x + rad, r.min.y + rad},
                           {r.max.x - rad, r.min.y + rad}};
  for (int corner = 0; corner < 4; ++corner) {
    for (int i = 0; i < k; ++i) {
      const float t = k == 1 ? 0.5f : static_cast<float>(i) / static_cast<float>(k - 1);
      const float a = (static_cast<float>(corner) + t) * (kPi * 0.5f);
      out.push_back(centres[corner] + Vec2(std::cos(a), std::sin(a)) * rad);
    }
  }
}

// `c` drawn over `under`.
Color over(Color c, Color under) {
  const float a = c.a + under.a * (1 - c.a);
  if (a <= 0) return Color::clear();
  auto mix = [&](float top, float bottom) {
    return (top * c.a + bottom * under.a * (1 - c.a)) / a;
  };
  return {mix(c.r, under.r), mix(c.g, under.g), mix(c.b, under.b), a};
}

Color with_alpha(Color c, float a) {
  return {c.r, c.g, c.b, a};
}

class BoxBuilder {
 public:
  BoxBuilder(const Rect2D& box, const UiBoxShape& shape, UiSolidMesh& mesh)
      : box_(box),
        radius_(std::clamp(shape.radius, 0.0f, std::min(box.width(), box.height()) * 0.5f)),
        k_(points_per_corner(radius_)),
        gradient_(shape.gradient),
        mesh_(mesh) {}

  // The body's colour at a height: lighter at the top, darker at the bottom.
  Color shade(Color c, float y) const {
    if (gradient_ == 0 || box_.height() <= 0) return c;
    const float t = std::clamp((y - box_.min.y) / box_.height(), 0.0f, 1.0f);
    const float f = 1 + gradient_ * (t - 0.5f);
    return {mathf::clamp01(c.r * f), mathf::clamp01(c.g * f), mathf::clamp01(c.b * f), c.a};
  }

  // The inside of the contour at `d`, shaded or not, as upright slices from the right edge to
  // the left: point i of the upper half faces point n - 1 - i of the lower one. Slices leave
  // the straight middle two triangles, where a fan from the centre would cut the whole box into
  // slivers that a tiled rasteriser shades block by block along every edge.
  void fill(const Rect2D& box, float d, Color c, bool shaded) {
    contour(box, radius_, d, k_, a_);
    const auto first = static_cast<uint32_t>(mesh_.positions.size());
    for (const Vec2& p : a_)
      mesh_.add(p, shaded ? shade(c, p.y) : c);
    const auto n = static_cast<uint32_t>(a_.size());
    for (uint32_t i = 0; i + 1 < n / 2; ++i) {
      const uint32_t top0 = first + i, top1 = top0 + 1;
      const uint32_t bottom0 = first + n - 1 - i, bottom1 = bottom0 - 1;
      mesh_.triangle(top0, top1, bottom1);
      mesh_.triangle(top0, bottom1, bottom0);
    }
  }

  // A band between the contours at `d0` and `d1`, its colour going from `c0` to `c1`.
  void ring(const Rect2D& box, float d0, Color c0, float d1, Color c1, bool shaded) {
    contour(box, radius_, d0, k_, a_);
    contour(box, radius_, d1, k_, b_);
    const auto first = static_cast<uint32_t>(mesh_.positions.size());
    for (size_t i = 0; i < a_.size(); ++i) {
      mesh_.add(a_[i], shaded ? shade(c0, a_[i].y) : c0);
      mesh_.add(b_[i], shaded ? shade(c1, b_[i].y) : c1);
    }
    const auto n = static_cast<uint32_t>(a_.size());
    for (uint32_t i = 0; i < n; ++i) {
      const uint32_t j = (i + 1) % n;
      const uint32_t a0 = first + 2 * i, b0 = a0 + 1, a1 = first + 2 * j, b1 = a1 + 1;
      mesh_.triangle(a0, b0, b1);
      mesh_.triangle(a0, b1, a1);
    }
  }

 private:
  Rect2D box_;
  float radius_;
  int k_;
  float gradient_;
  UiSolidMesh& mesh_;
  // Contours of the shape under way; kept between boxes, as a menu paints hundreds a frame.
  static thread_local std::vector<Vec2> a_, b_;
};

thread_local std::vector<Vec2> BoxBuilder::a_;
thread_local std::vector<Vec2> BoxBuilder::b_;

}  // namespace

void build_box_mesh(const Rect2D& rect, Color color, const UiBoxShape& shape, UiSolidMesh& mesh) {
  mesh.clear();
  if (rect.empty()) return;
  BoxBuilder box(rect, shape, mesh);
  if (shape.shadow > 0 && shape.shadow_color.a > 0) {
    const Rect2D fall(rect.min + shape.shadow_offset, rect.max + shape.shadow_offset);
    const float half = shape.shadow * 0.5f;
    const Color full = shape.shadow_color;
    const Color middle = with_alpha(full, full.a * kShadowMiddle);
    box.fill(fall, -half, full, false);
    box.ring(fall, -half, full, 0, middle, false);
    box.ring(fall, 0, middle, half, with_alpha(full, 0), false);
  }
  const bool outlined = shape.outline > 0 && shape.outline_color.a > 0;
  if (color.a > 0) {
    box.fill(rect, -kEdge, color, true);
    // The soft edge takes the outline's colour where there is one.
    const Color rim = outlined ? over(shape.outline_color, color) : color;
    box.ring(rect, -kEdge, rim, kEdge, with_alpha(rim, 0), !outlined);
  }
  if (outlined) {
    const Color line = shape.outline_color;
    box.ring(rect, -shape.outline, line, -kEdge, line, false);
    if (color.a <= 0) {
      // A ring alone (the focus ring) needs a soft edge on both sides.
      box.ring(rect, -shape.outline - 2 * kEdge, with_alpha(line, 0), -shape.outline, line, false);
      box.ring(rect, -kEdge, line, kEdge, with_alpha(line, 0), false);
    }
  }
}

void paint_box(UiCanvasBuilder& builder, const Rect2D& rect, Color color, const UiBoxShape& shape,
               Vec2 white_uv, const std::string& material, const Rect2D& clip) {
  // One mesh reused: boxes are painted every frame, a menu holds hundreds.
  static thread_local UiSolidMesh mesh;
  build_box_mesh(rect, color, shape, mesh);
  builder.add_solid_mesh(mesh, white_uv, material, clip);
}

}  // namespace engine
