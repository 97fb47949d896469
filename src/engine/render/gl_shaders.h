#pragma once
// GLSL sources of the renderer's programs. The mesh programs are put together from parts at
// start-up: the version line, the frame block (with the fog), the vertex part, and for the
// fragment the lighting, the single mesh's material part, then the pixel's own part.

namespace engine::shaders {

inline constexpr const char* kVersion = "#version 330 core\n";

// What every mesh draw of one camera's pass shares, set once per pass (std140; see FrameBlock
// in gl_renderer.cpp).
inline constexpr const char* kFrameBlock = R"(
layout(std140) uniform Frame {
  mat4 u_view_projection;
  vec4 u_light_direction;  // xyz: the way the light travels
  vec4 u_light_color;
  vec4 u_ambient;
  vec4 u_camera_position;
  vec4 u_fog;  // rgb: colour, a: density
};
// How much of the fog colour covers a point at `world`.
float fog_amount(vec3 world) {
  float distance = length(world - u_camera_position.xyz);
  return clamp(1.0 - exp(-u_fog.a * distance), 0.0, 1.0);
}
)";

// One mesh: its matrices and material as uniforms.
inline constexpr const char* kMeshVertex = R"(
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec2 a_uv;
uniform mat4 u_model;
uniform mat3 u_normal_matrix;
uniform vec4 u_uv_transform;  // scale in xy, offset in zw
out vec3 v_normal;
out vec2 v_uv;
out vec3 v_world;
void main() {
  vec4 world = u_model * vec4(a_position, 1.0);
  v_world = world.xyz;
  v_normal = u_normal_matrix * a_normal;
  v_uv = a_uv * u_uv_transform.xy + u_uv_transform.zw;
  gl_Position = u_view_projection * world;
}
)";

inline constexpr const char* kMeshMaterial = R"(
in vec2 v_uv;
uniform sampler2D u_texture;
uniform vec4 u_color;
uniform bool u_lit;
uniform float u_emission;
vec4 part_color() { return u_color * texture(u_texture, v_uv); }
bool part_lit() { return u_lit; }
float part_emission() { return u_emission; }
)";

// A model's untextured parts in one draw: each vertex carries its part's number, which picks
// the part's matrices and material from arrays. A software rasteriser sets up every value passed
// on for every triangle, so a figure passes two: its normal with the fog, which changes little
// across a figure's small triangles and is worked out per vertex, and its part's colour with
// how much of it glows (an unlit part glows in full: it shows its colour as it is). No texture
// is sampled.
inline constexpr int kMaxModelParts = 24;  // the length of the arrays below
inline constexpr const char* kModelVertex = R"(
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 3) in float a_part;
uniform mat4 u_part_model[24];
uniform mat3 u_part_normal[24];
uniform vec4 u_part_color[24];  // rgb: colour, a: glow (0..1)
out vec4 v_normal_fog;
flat out vec4 v_color;
void main() {
  int part = int(a_part);
  vec4 world = u_part_model[part] * vec4(a_position, 1.0);
  v_normal_fog = vec4(u_part_normal[part] * a_normal, fog_amount(world.xyz));
  v_color = u_part_color[part];
  gl_Position = u_view_projection * world;
}
)";

inline constexpr const char* kModelFragment = R"(
in vec4 v_normal_fog;
flat in vec4 v_color;
out vec4 out_color;
void main() {
  vec3 color = mix(lit_color(v_color.rgb, normalize(v_normal_fog.xyz)), v_color.rgb, v_color.a);
  out_color = vec4(mix(color, u_fog.rgb, v_normal_fog.w), 1.0);
}
)";

// The directional light and the ambient on a surface of colour `base` facing `n` (unit length).
inline constexpr const char* kLighting = R"(
vec3 lit_color(vec3 base, vec3 n) {
  float diffuse = max(dot(n, -u_light_direction.xyz), 0.0);
  // Brighter ambient from above than from below keeps shapes readable in the shade.
  float sky = 0.75 + 0.25 * n.y;
  return base * (u_ambient.rgb * sky + u_light_color.rgb * diffuse);
}
)";

// Lighting and fog per pixel of the single-mesh program, after its material part.
inline constexpr const char* kMeshFragment = R"(
in vec3 v_normal;
in vec3 v_world;
out vec4 out_color;
void main() {
  vec4 base = part_color();
  vec3 color = base.rgb;
  if (part_lit()) color = lit_color(base.rgb, normalize(v_normal));
  color = mix(color, base.rgb, clamp(part_emission(), 0.0, 1.0));
  color = mix(color, u_fog.rgb, fog_amount(v_world));
  out_color = vec4(color, base.a);
}
)";

inline constexpr const char* kSkyVertex = R"(#version 330 core
uniform mat4 u_inverse_view_projection;
// The view ray's ends in homogeneous world space: linear across the screen, so the corners'
// values interpolate to each pixel's own, and no pixel multiplies matrices.
noperspective out vec4 v_near;
noperspective out vec4 v_far;
void main() {
  vec2 corners[3] = vec2[](vec2(-1.0, -1.0), vec2(3.0, -1.0), vec2(-1.0, 3.0));
  vec2 ndc = corners[gl_VertexID];
  v_near = u_inverse_view_projection * vec4(ndc, -1.0, 1.0);
  v_far = u_inverse_view_projection * vec4(ndc, 1.0, 1.0);
  // On the far plane: drawn after the opaque meshes, it fills only what they left uncovered.
  gl_Position = vec4(ndc, 1.0, 1.0);
}
)";

inline constexpr const char* kSkyFragment = R"(#version 330 core
noperspective in vec4 v_near;
noperspective in vec4 v_far;
uniform vec3 u_zenith;
uniform vec3 u_horizon;
uniform vec3 u_ground;
uniform vec3 u_sun_direction;  // towards the sun
uniform vec3 u_sun_color;
uniform float u_sun_size;
out vec4 out_color;
void main() {
  vec3 dir = normalize(v_far.xyz / v_far.w - v_near.xyz / v_near.w);
  vec3 color;
  if (dir.y >= 0.0) {
    color = mix(u_horizon, u_zenith, pow(dir.y, 0.6));
  } else {
    color = mix(u_horizon, u_ground, pow(min(-dir.y * 4.0, 1.0), 0.5));
  }
  if (u_sun_size > 0.0) {
    float toward = max(dot(dir, u_sun_direction), 0.0);
    float disc = smoothstep(1.0 - u_sun_size * 0.05, 1.0 - u_sun_size * 0.04, toward);
    float glow = pow(toward, 1.0 / max(u_sun_size, 0.001) * 0.4) * 0.35;
    color += u_sun_color * (disc + glow);
  }
  out_color = vec4(color, 1.0);
}
)";

// Particles, lines and blob shadows: coloured vertices, optionally a soft round sprite.
inline constexpr const char* kSpriteVertex = R"(#version 330 core
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec2 a_uv;
layout(location = 2) in vec4 a_color;
uniform mat4 u_view_projection;
out vec2 v_uv;
out vec4 v_color;
void main() {
  v_uv = a_uv;
  v_color = a_color;
  gl_Position = u_view_projection * vec4(a_position, 1.0);
}
)";

inline constexpr const char* kSpriteFragment = R"(#version 330 core
in vec2 v_uv;
in vec4 v_color;
uniform float u_softness;  // 0: flat colour; above 0: a disc fading towards its rim
out vec4 out_color;
void main() {
  float alpha = v_color.a;
  if (u_softness > 0.0) {
    float r = length(v_uv * 2.0 - 1.0);
    alpha *= 1.0 - smoothstep(1.0 - u_softness, 1.0, r);
  }
  if (alpha <= 0.002) discard;
  out_color = vec4(v_color.rgb, alpha);
}
)";

// UI: screen pixels (or world positions) with colour x texture; the glyph atlas is white with
// coverage in alpha, so text and solid panels share one program and one texture.
inline constexpr const char* kUiVertex = R"(#version 330 core
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec2 a_uv;
layout(location = 2) in vec4 a_color;
uniform mat4 u_view_projection;
out vec2 v_uv;
out vec4 v_color;
void main() {
  v_uv = a_uv;
  v_color = a_color;
  gl_Position = u_view_projection * vec4(a_position, 1.0);
}
)";

inline constexpr const char* kUiFragment = R"(#version 330 core
in vec2 v_uv;
in vec4 v_color;
uniform sampler2D u_texture;
out vec4 out_color;
void main() {
  out_color = v_color * texture(u_texture, v_uv);
}
)";

}  // namespace engine::shaders
