#pragma once
// GLSL sources of the renderer's programs.

namespace engine::shaders {

inline constexpr const char* kMeshVertex = R"(#version 330 core
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec2 a_uv;
uniform mat4 u_model;
uniform mat4 u_view_projection;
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

inline constexpr const char* kMeshFragment = R"(#version 330 core
in vec3 v_normal;
in vec2 v_uv;
in vec3 v_world;
uniform vec4 u_color;
uniform sampler2D u_texture;
uniform bool u_lit;
uniform float u_emission;
uniform vec3 u_light_direction;  // the way the light travels
uniform vec3 u_light_color;
uniform vec3 u_ambient;
uniform vec3 u_camera_position;
uniform vec3 u_fog_color;
uniform float u_fog_density;
out vec4 out_color;
void main() {
  vec4 base = u_color * texture(u_texture, v_uv);
  vec3 color = base.rgb;
  if (u_lit) {
    vec3 n = normalize(v_normal);
    float diffuse = max(dot(n, -u_light_direction), 0.0);
    // Brighter ambient from above than from below keeps shapes readable in the shade.
    float sky = 0.75 + 0.25 * n.y;
    color = base.rgb * (u_ambient * sky + u_light_color * diffuse);
  }
  color = mix(color, base.rgb, clamp(u_emission, 0.0, 1.0));
  float distance = length(v_world - u_camera_position);
  float fog = 1.0 - exp(-u_fog_density * distance);
  color = mix(color, u_fog_color, clamp(fog, 0.0, 1.0));
  out_color = vec4(color, base.a);
}
)";

inline constexpr const char* kSkyVertex = R"(#version 330 core
out vec2 v_ndc;
void main() {
  vec2 corners[3] = vec2[](vec2(-1.0, -1.0), vec2(3.0, -1.0), vec2(-1.0, 3.0));
  v_ndc = corners[gl_VertexID];
  gl_Position = vec4(v_ndc, 0.0, 1.0);
}
)";

inline constexpr const char* kSkyFragment = R"(#version 330 core
in vec2 v_ndc;
uniform mat4 u_inverse_view_projection;
uniform vec3 u_zenith;
uniform vec3 u_horizon;
uniform vec3 u_ground;
uniform vec3 u_sun_direction;  // towards the sun
uniform vec3 u_sun_color;
uniform float u_sun_size;
out vec4 out_color;
void main() {
  vec4 near_point = u_inverse_view_projection * vec4(v_ndc, -1.0, 1.0);
  vec4 far_point = u_inverse_view_projection * vec4(v_ndc, 1.0, 1.0);
  vec3 dir = normalize(far_point.xyz / far_point.w - near_point.xyz / near_point.w);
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
