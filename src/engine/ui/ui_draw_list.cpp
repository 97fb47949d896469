/*
 * Collects UI shapes into a canvas's vertex and index arrays, grouped into draw commands. Quads
 * and polygons are tinted, clipped and cut into triangles; a solid mesh is copied whole when it
 * lies inside the clip and cut triangle by triangle otherwise. Neighbouring shapes with the same
 * texture and material share a command, so the order of adding decides both what covers what and
 * how well shapes batch. finish_atlas_uvs must run once, after the last shape is added.
 */
#include "engine/ui/ui_draw_list.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Cutting a convex polygon by one edge adds at most one corner, so eight corners and four edges
// give at most 12.
constexpr int kMaxClipCorners = 16;

uint32_t to_byte(float v) {
  return static_cast<uint32_t>(std::lround(mathf::clamp01(v) * 255.0f));
}

struct ClipVertex {
  Vec2 p, uv;
  Color c;
};

// One Sutherland-Hodgman pass against an axis-aligned edge: keeps the side where
// sign * (p[axis] - limit) >= 0.
int clip_edge(const ClipVertex* in, int n, ClipVertex* out, int axis, float limit, float sign) {
  auto inside = [&](const ClipVertex& v) {
    return sign * ((axis == 0 ? v.p.x : v.p.y) - limit) >= 0;
  };
  int m = 0;
  for (int i = 0; i < n; ++i) {
    const ClipVertex& a = in[i];
    const ClipVertex& b = in[(i + 1) % n];
    const bool ain = inside(a), bin = inside(b);
    if (ain) out[m++] = a;
    if (ain != bin) {
      // One end is inside and the other is not, so da and db differ and the division is sound.
      // With a at -2, b at 6 and the limit at 0, t is -2 / -8 = 0.25, which lands on 0.
      const float da = (axis == 0 ? a.p.x : a.p.y) - limit;
      const float db = (axis == 0 ? b.p.x : b.p.y) - limit;
      const float t = da / (da - db);
      out[m++] = {a.p + (b.p - a.p) * t, a.uv + (b.uv - a.uv) * t, Color::lerp(a.c, b.c, t)};
    }
    // One turn can write two corners, so the loop stops while fewer than two places are left.
    if (m >= kMaxClipCorners - 1) break;
  }
  return m;
}

bool inside(const Rect2D& clip, Vec2 p) {
  return p.x >= clip.min.x && p.x <= clip.max.x && p.y >= clip.min.y && p.y <= clip.max.y;
}

}  // namespace

Color UiTint::apply(Color c) const {
  if (identity()) return c;
  if (saturation != 1) {
    // Saturation moves each channel away from or towards this grey: pure red at saturation 0
    // becomes 0.299 in all three channels.
    const float grey = 0.299f * c.r + 0.587f * c.g + 0.114f * c.b;
    c = {grey + (c.r - grey) * saturation, grey + (c.g - grey) * saturation,
         grey + (c.b - grey) * saturation, c.a};
  }
  return {mathf::clamp01(c.r * brightness), mathf::clamp01(c.g * brightness),
          mathf::clamp01(c.b * brightness), mathf::clamp01(c.a * alpha)};
}

// The factors multiply, so an alpha of 0.6 under an outer 0.5 gives 0.3.
UiTint UiTint::under(const UiTint& outer) const {
  return {alpha * outer.alpha, brightness * outer.brightness, saturation * outer.saturation};
}

// Red sits in the lowest byte and alpha in the highest: opaque red is 0xFF0000FF.
uint32_t pack_color(Color c) {
  return to_byte(c.r) | (to_byte(c.g) << 8) | (to_byte(c.b) << 16) | (to_byte(c.a) << 24);
}

Color unpack_color(uint32_t v) {
  return {static_cast<float>(v & 0xFF) / 255.0f, static_cast<float>((v >> 8) & 0xFF) / 255.0f,
          static_cast<float>((v >> 16) & 0xFF) / 255.0f,
          static_cast<float>((v >> 24) & 0xFF) / 255.0f};
}

void UiDrawList::clear() {
  canvases.clear();
  world_texts.clear();
}

size_t UiDrawList::command_count() const {
  size_t n = 0;
  for (const auto& c : canvases)
    n += c.commands.size();
  return n;
}

// Only the last command is considered, since joining an earlier one would change the drawing
// order. Call this before pushing indices, because a new command starts at the current end of the
// index array. The reference holds only until another command is added.
UiDrawCommand& UiCanvasBuilder::command_for(UiTextureId texture, const std::string& material) {
  if (out_.commands.empty() || out_.commands.back().texture != texture ||
      out_.commands.back().material != material) {
    UiDrawCommand cmd;
    cmd.texture = texture;
    cmd.material = material;
    cmd.first_index = static_cast<uint32_t>(out_.indices.size());
    out_.commands.push_back(std::move(cmd));
  }
  return out_.commands.back();
}

void UiCanvasBuilder::add_quad(const Rect2D& rect, const Rect2D& uv, Color color,
                               UiTextureId texture, const std::string& material,
                               const Rect2D& clip) {
  if (rect.empty() || color.a <= 0) return;
  // uv.min is the texture point at the rectangle's top-left corner, uv.max at its bottom-right.
  const Vec2 p[4] = {{rect.min.x, rect.max.y}, rect.max, {rect.max.x, rect.min.y}, rect.min};
  const Vec2 t[4] = {uv.min, {uv.max.x, uv.min.y}, uv.max, {uv.min.x, uv.max.y}};
  add_polygon(p, t, 4, color, texture, material, clip);
}

void UiCanvasBuilder::add_polygon(const Vec2* positions, const Vec2* uvs, int count, Color color,
                                  UiTextureId texture, const std::string& material,
                                  const Rect2D& clip) {
  // The upper bound matches the colour array below and keeps the clipped polygon within its
  // buffers.
  if (count < 3 || count > 8) return;
  const Color tinted = tint_.apply(color);
  if (tinted.a <= 0) return;
  const Color colors[8] = {tinted, tinted, tinted, tinted, tinted, tinted, tinted, tinted};
  add_clipped(positions, uvs, colors, count, texture, material, clip);
}

void UiCanvasBuilder::add_clipped(const Vec2* positions, const Vec2* uvs, const Color* colors,
                                  int count, UiTextureId texture, const std::string& material,
                                  const Rect2D& clip) {
  if (clip.empty()) return;
  ClipVertex a[kMaxClipCorners], b[kMaxClipCorners];
  bool all_inside = true;
  for (int i = 0; i < count; ++i) {
    a[i] = {positions[i], uvs[i], colors[i]};
    all_inside = all_inside && inside(clip, positions[i]);
  }
  int n = count;
  if (!all_inside) {
    // The passes swap buffers, and their even number leaves the result in a, which the code below
    // reads.
    n = clip_edge(a, n, b, 0, clip.min.x, 1);
    n = clip_edge(b, n, a, 0, clip.max.x, -1);
    n = clip_edge(a, n, b, 1, clip.min.y, 1);
    n = clip_edge(b, n, a, 1, clip.max.y, -1);
    // Returning before command_for keeps a shape that is fully cut away from adding an empty
    // command or splitting a batch.
    if (n < 3) return;
  }
  UiDrawCommand& cmd = command_for(texture, material);
  const auto base = static_cast<uint32_t>(out_.vertices.size());
  for (int i = 0; i < n; ++i)
    out_.vertices.push_back({a[i].p, a[i].uv, pack_color(a[i].c)});
  // A fan from the first corner relies on the polygon being convex. Five corners give the
  // triangles 0-1-2, 0-2-3 and 0-3-4.
  for (int i = 1; i + 1 < n; ++i) {
    out_.indices.push_back(base);
    out_.indices.push_back(base + static_cast<uint32_t>(i));
    out_.indices.push_back(base + static_cast<uint32_t>(i + 1));
  }
  // Counted from the command's start, so shapes already in the command stay included.
  cmd.index_count = static_cast<uint32_t>(out_.indices.size()) - cmd.first_index;
}

void UiCanvasBuilder::add_solid_mesh(const UiSolidMesh& mesh, Vec2 uv, const std::string& material,
                                     const Rect2D& clip) {
  if (mesh.indices.empty() || clip.empty()) return;
  bool all_inside = true;
  for (const Vec2& p : mesh.positions)
    all_inside = all_inside && inside(clip, p);
  if (!all_inside) {
    // Cut triangle by triangle; a mesh that crosses a mask edge is the rare case.
    for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
      const uint32_t k[3] = {mesh.indices[i], mesh.indices[i + 1], mesh.indices[i + 2]};
      const Vec2 p[3] = {mesh.positions[k[0]], mesh.positions[k[1]], mesh.positions[k[2]]};
      const Vec2 t[3] = {uv, uv, uv};
      const Color c[3] = {tint_.apply(mesh.colors[k[0]]), tint_.apply(mesh.colors[k[1]]),
                          tint_.apply(mesh.colors[k[2]])};
      // A triangle is dropped only when all three corners are invisible; a soft edge fading to
      // zero still has visible corners.
      if (c[0].a <= 0 && c[1].a <= 0 && c[2].a <= 0) continue;
      add_clipped(p, t, c, 3, kUiAtlasTexture, material, clip);
    }
    return;
  }
  UiDrawCommand& cmd = command_for(kUiAtlasTexture, material);
  const auto base = static_cast<uint32_t>(out_.vertices.size());
  for (size_t i = 0; i < mesh.positions.size(); ++i)
    out_.vertices.push_back({mesh.positions[i], uv, pack_color(tint_.apply(mesh.colors[i]))});
  for (uint32_t index : mesh.indices)
    out_.indices.push_back(base + index);
  cmd.index_count = static_cast<uint32_t>(out_.indices.size()) - cmd.first_index;
}

void finish_atlas_uvs(UiCanvasDraw& canvas, float atlas_width, float atlas_height) {
  // Triangles share vertices, so the vertices are marked first and each is divided once; dividing
  // while walking the indices would scale shared ones repeatedly. In an atlas 1024 wide, x = 256
  // becomes 0.25.
  std::vector<bool> atlas_vertex(canvas.vertices.size(), false);
  for (const UiDrawCommand& cmd : canvas.commands) {
    if (cmd.texture != kUiAtlasTexture) continue;
    for (uint32_t i = cmd.first_index; i < cmd.first_index + cmd.index_count; ++i)
      atlas_vertex[canvas.indices[i]] = true;
  }
  for (size_t v = 0; v < canvas.vertices.size(); ++v) {
    if (!atlas_vertex[v]) continue;
    canvas.vertices[v].uv.x /= atlas_width;
    canvas.vertices[v].uv.y /= atlas_height;
  }
}

}  // namespace engine
