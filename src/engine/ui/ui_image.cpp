/*
 * Draws an image as a quad, a shaped box or a fan of triangles. paint first settles the texture
 * and its coordinates, then cuts rectangle and coordinates together for a straight fill, so the
 * picture is cropped rather than squeezed. A partial radial fill goes to paint_radial; an
 * untextured image with a shape goes to the box painter; the rest ends as one quad.
 */
#include "engine/ui/ui_image.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/ui/ui_paint_context.h"

namespace engine {

void UiImage::bind(TypeBuilder<UiImage>& type) {
  type.field("texture", &UiImage::texture, "image file path; empty: a solid rectangle")
      .field("uv_min", &UiImage::uv_min, "top-left texture point of the sprite, 0..1")
      .field("uv_max", &UiImage::uv_max, "bottom-right texture point of the sprite, 0..1")
      .field("fill_method", &UiImage::fill_method, "None, Horizontal, Vertical or Radial360")
      .field("fill_amount", &UiImage::fill_amount, "0..1 of the image shown")
      .field("fill_origin", &UiImage::fill_origin, "where the fill starts, see the header")
      .field("fill_clockwise", &UiImage::fill_clockwise, "direction of a radial fill")
      .field("corner_radius", &UiImage::corner_radius, "rounded corners, canvas units")
      .field("gradient", &UiImage::gradient, "top lighter, bottom darker by half this each")
      .field("shadow", &UiImage::shadow, "soft edge of the drop shadow, canvas units; 0 none")
      .field("outline", &UiImage::outline, "width of a line inside the edge; 0 none")
      .field("outline_color", &UiImage::outline_color);
}

// Lengths are multiplied by the scale, while the gradient is a ratio and stays as it is. The
// shadow also fades with the image: shadow alpha 0.5 on a colour of alpha 0.5 gives 0.25.
UiBoxShape UiImage::box_shape(float scale) const {
  UiBoxShape s;
  s.radius = corner_radius * scale;
  s.gradient = gradient;
  s.shadow = shadow * scale;
  s.shadow_offset = shadow_offset * scale;
  s.shadow_color = shadow_for(color);
  s.outline = outline * scale;
  s.outline_color = outline_color;
  return s;
}

void UiImage::paint(UiPaintContext& ctx, const Rect2D& screen_rect) {
  const float amount = mathf::clamp01(fill_amount);
  if (fill_method != ImageFillMethod::kNone && amount <= 0) return;
  UiTextureId tex = kUiAtlasTexture;
  Rect2D uv(uv_min, uv_max);
  if (texture.empty()) {
    // Both corners are the same white texel, so the fill arithmetic below leaves the coordinates
    // unchanged and the vertex colour alone shows.
    uv = {ctx.atlas.white_texel(), ctx.atlas.white_texel()};
  } else {
    tex = ctx.textures.for_path(texture);
  }
  Rect2D r = screen_rect;
  switch (fill_method) {
    case ImageFillMethod::kNone:
      break;
    case ImageFillMethod::kHorizontal: {
      const float du = uv.max.x - uv.min.x;
      // Origin 1 keeps the right edge and moves the left one. With x from 0 to 200 and amount
      // 0.25, the rectangle becomes 150 to 200 and u 0..1 becomes 0.75..1.
      if (fill_origin == 1) {
        r.min.x = r.max.x - r.width() * amount;
        uv.min.x = uv.max.x - du * amount;
      } else {
        r.max.x = r.min.x + r.width() * amount;
        uv.max.x = uv.min.x + du * amount;
      }
      break;
    }
    case ImageFillMethod::kVertical: {
      const float dv = uv.max.y - uv.min.y;
      // Screen y runs up but v runs down, so raising the rectangle's bottom (min.y) goes with
      // lowering uv.max.y. At amount 0.25 from the top, v 0..1 becomes 0..0.25.
      if (fill_origin == 1) {
        r.min.y = r.max.y - r.height() * amount;
        uv.max.y = uv.min.y + dv * amount;
      } else {
        r.max.y = r.min.y + r.height() * amount;
        uv.min.y = uv.max.y - dv * amount;
      }
      break;
    }
    case ImageFillMethod::kRadial360:
      // A partial radial fill returns here, before the box shape is considered; a full one is
      // drawn like an unfilled image.
      if (amount < 1) {
        paint_radial(ctx, r, uv, tex);
        return;
      }
      break;
  }
  if (texture.empty()) {
    if (const UiBoxShape shape = box_shape(ctx.scale); shape.shaped()) {
      // A fill draws the whole box cut where the fill ends; the shadow may reach past the box.
      const Rect2D clip = fill_method == ImageFillMethod::kNone ? ctx.clip : ctx.clip.intersect(r);
      // The full screen_rect is passed, not the cut r, so corners and shading are worked out for
      // the whole box and do not change as the fill moves.
      paint_box(ctx.builder, screen_rect, color, shape, ctx.atlas.white_texel(), material, clip);
      return;
    }
  }
  ctx.builder.add_quad(r, uv, color, tex, material, ctx.clip);
}

namespace {

// The point where a ray from the centre of the square [-1, 1]^2 at `degrees` meets its edge.
Vec2 square_edge_point(float degrees) {
  const float a = degrees * kDegToRad;
  const Vec2 d{std::cos(a), std::sin(a)};
  // Dividing by the larger component puts that one at 1 or -1: 45 degrees gives (1, 1), 0 degrees
  // gives (1, 0). It is at least about 0.707, so it cannot be zero.
  const float m = std::max(std::abs(d.x), std::abs(d.y));
  return d / m;
}

}  // namespace

// Cuts the pie into triangles from the centre, split at the square's corners so that each outer
// side lies along one edge.
void UiImage::paint_radial(UiPaintContext& ctx, const Rect2D& r, const Rect2D& uv,
                           UiTextureId tex) {
  // Degrees run counter-clockwise from the right with y up, hence bottom -90 and top 90. The
  // origin is clamped as it indexes this table.
  static constexpr float kOriginDegrees[4] = {-90, 0, 90, 180};
  const float start = kOriginDegrees[std::clamp(fill_origin, 0, 3)];
  const float sweep = 360.0f * mathf::clamp01(fill_amount) * (fill_clockwise ? -1.0f : 1.0f);
  const float end = start + sweep;

  // The pie's outline on the square: its two edge points and the corners between them.
  std::vector<float> angles{start};
  const float step = fill_clockwise ? -90.0f : 90.0f;
  // Corners lie at 45 plus multiples of 90; this finds the nearest at or below start, and a
  // counter-clockwise fill moves on to the next. Clockwise from -90 at amount 0.5, end is -270 and
  // the corners are -135 and -225, making three triangles.
  float corner = 45.0f + 90.0f * std::floor((start - 45.0f) / 90.0f);
  if (!fill_clockwise) corner += 90.0f;
  if (corner == start) corner += step;
  for (; fill_clockwise ? corner > end : corner < end; corner += step)
    angles.push_back(corner);
  angles.push_back(end);

  auto to_screen = [&](Vec2 n) {
    return Vec2{r.center().x + n.x * r.width() * 0.5f, r.center().y + n.y * r.height() * 0.5f};
  };
  auto to_uv = [&](Vec2 n) {
    // n.y = 1 is the top of the screen rectangle and must give uv.min.y, so v is interpolated from
    // uv.max.y upwards.
    return Vec2{uv.min.x + (uv.max.x - uv.min.x) * (n.x + 1) * 0.5f,
                uv.max.y + (uv.min.y - uv.max.y) * (n.y + 1) * 0.5f};
  };
  const Vec2 centre{0, 0};
  for (size_t i = 0; i + 1 < angles.size(); ++i) {
    const Vec2 a = square_edge_point(angles[i]);
    const Vec2 b = square_edge_point(angles[i + 1]);
    const Vec2 pos[3] = {to_screen(centre), to_screen(a), to_screen(b)};
    const Vec2 tc[3] = {to_uv(centre), to_uv(a), to_uv(b)};
    ctx.builder.add_polygon(pos, tc, 3, color, tex, material, ctx.clip);
  }
}

}  // namespace engine
