#include "engine/render/gl_renderer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <map>
#include <span>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/render/blob_shadow.h"
#include "engine/render/camera.h"
#include "engine/render/frustum.h"
#include "engine/render/generated_texture.h"
#include "engine/render/gl_program.h"
#include "engine/render/gl_shaders.h"
#include "engine/render/gl_ui_renderer.h"
#include "engine/render/light.h"
#include "engine/render/line_renderer.h"
#include "engine/render/mannequin_builder.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/render_system.h"
#include "engine/render/render_world.h"
#include "engine/render/sky.h"
#include "engine/ui/ui_system.h"

namespace engine {

namespace {

struct GpuMesh {
  GLuint vao = 0, vbo = 0, ibo = 0;
  GLsizei index_count = 0;
};

struct SpriteVertex {
  Vec3 position;
  Vec2 uv;
  Color color;
};

// Uniform locations by program and name, looked up in GL once: asking GL by name for every
// uniform of every draw costs the driver a string search each time. The names are the
// literals below, so their addresses are keys enough. Emptied whenever programs are made or
// deleted, since a new context may hand out the same program numbers.
std::map<std::pair<GLuint, const char*>, GLint>& uniform_locations() {
  static std::map<std::pair<GLuint, const char*>, GLint> locations;
  return locations;
}

GLint at(GLuint program, const char* name) {
  auto [it, fresh] = uniform_locations().try_emplace({program, name}, -1);
  if (fresh) it->second = glGetUniformLocation(program, name);
  return it->second;
}
void set(GLuint p, const char* name, const Mat4& m) {
  glUniformMatrix4fv(at(p, name), 1, GL_FALSE, m.m);
}
void set(GLuint p, const char* name, Vec3 v) {
  glUniform3f(at(p, name), v.x, v.y, v.z);
}
void set(GLuint p, const char* name, Color c) {
  glUniform3f(at(p, name), c.r, c.g, c.b);
}
void set(GLuint p, const char* name, float v) {
  glUniform1f(at(p, name), v);
}
void set_rgba(GLuint p, const char* name, Color c) {
  glUniform4f(at(p, name), c.r, c.g, c.b, c.a);
}

Vec3 rgb(Color c, float k = 1) {
  return {c.r * k, c.g * k, c.b * k};
}

// A vertex of a model's mesh: a primitive's vertex without its texture coordinate (models'
// parts are untextured), and the number of the part it belongs to.
struct ModelVertex {
  Vec3 position;
  Vec3 normal;
  float part = 0;
};

// The Frame block of the mesh programs, laid out as std140 lays it out.
struct FrameBlock {
  float view_projection[16];
  float light_direction[4];
  float light_color[4];
  float ambient[4];
  float camera_position[4];
  float fog[4];  // colour, then density
};
constexpr GLuint kFrameBinding = 0;
constexpr size_t kModelsPerFlush = 8;

void put(float (&out)[4], Vec3 v, float w = 0) {
  out[0] = v.x, out[1] = v.y, out[2] = v.z, out[3] = w;
}

// The 3x3 matrix that turns a model's normals into the world: the inverse transposed.
void normal_matrix_of(const Mat4& model, float (&out)[9]) {
  const Mat4 inverse = model.inverse();
  for (int row = 0; row < 3; ++row) {
    for (int col = 0; col < 3; ++col)
      out[col * 3 + row] = inverse.at(col, row);
  }
}

// Whether `m` turns shapes inside out (a mirroring scale), which swaps their faces' winding.
bool mirrors(const Mat4& m) {
  const Vec3 x{m.m[0], m.m[1], m.m[2]}, y{m.m[4], m.m[5], m.m[6]}, z{m.m[8], m.m[9], m.m[10]};
  return Vec3::dot(Vec3::cross(x, y), z) < 0;
}

// Shapes with no open side: their back faces are always hidden behind their front ones.
bool closed(MeshKind kind) {
  return kind == MeshKind::kBox || kind == MeshKind::kSphere || kind == MeshKind::kCapsule ||
         kind == MeshKind::kCylinder;
}

// What one camera shows: the layers of its culling mask, inside its view volume.
struct CameraCull {
  LayerMask mask;
  Frustum frustum;
  bool shows(const Component& c) const { return mask.contains(c.object().layer()); }
  bool sees(const Component& c, const RenderBounds& b) const {
    return shows(c) && frustum.intersects(b);
  }
};

// The light the scene gets when no Light component is active.
struct LightParams {
  Vec3 direction = Vec3{0.35f, -0.8f, 0.45f}.normalized();
  Vec3 color{1, 1, 1};
  Vec3 ambient{0.4f, 0.4f, 0.42f};
};

}  // namespace

struct GlRenderer::Impl {
  std::filesystem::path assets_root;
  Logger* log = nullptr;
  GLuint mesh_program = 0, model_program = 0, sky_program = 0, sprite_program = 0;
  GLuint frame_buffer = 0;  // the Frame block's buffer
  GpuMesh meshes[kMeshKindCount];
  // Models' meshes by the kinds of their parts in order: every mannequin of a build shares one.
  std::map<std::vector<MeshKind>, GpuMesh> model_meshes;
  std::vector<std::vector<const MeshRenderer*>> model_parts;  // this camera's, kept for reuse
  size_t model_count = 0;                                     // in use of model_parts
  GLuint empty_vao = 0;
  GLuint sprite_vao = 0, sprite_vbo = 0;
  std::vector<SpriteVertex> sprites;
  std::unordered_map<std::string, GLuint> textures;
  GLuint white_texture = 0;
  std::unique_ptr<GlUiRenderer> ui;
  const UiSystem* ui_system = nullptr;  // the engine's UI during draw(), if it has one
  bool culling = false;                 // whether back faces are culled now

  // Culls the back faces of closed opaque shapes: a software rasteriser then sets up and bins
  // half the triangles, and a box's far sides are never shaded under its near ones.
  void set_culling(bool on);
  bool init();
  void release();
  GLuint upload_texture(const Image& image);
  GLuint texture(const std::string& name);
  void draw_camera(Engine& engine, const Camera& camera, int screen_height);
  void draw_sky(const Camera& camera, const Sky& sky, const LightParams& light);
  void write_frame_block(const Mat4& view_projection, const LightParams& light,
                         const Camera& camera, const Sky* sky);
  // `cull`: the mesh is opaque, so the back faces of a closed shape need not be drawn.
  void draw_mesh(const MeshRenderer& r, bool cull);
  // The parts of each model the camera sees that draw in one call with the model (into
  // `model_parts`, one list per model), each also added to `drawn`.
  void collect_models(Engine& engine, const CameraCull& cull,
                      std::unordered_set<const Renderer*>& drawn);
  // Each collected model in one call (more for a model of more than kMaxModelParts parts).
  void draw_models();
  void draw_model_parts(std::span<const MeshRenderer* const> parts);
  const GpuMesh& model_mesh(const std::vector<MeshKind>& kinds);
  void flush_sprites(const Mat4& view_projection, float softness, bool additive);
  void add_quad(Vec3 center, Vec3 axis_u, Vec3 axis_v, Color color);
};

bool GlRenderer::Impl::init() {
  uniform_locations().clear();
  const std::string version_and_frame = std::string(shaders::kVersion) + shaders::kFrameBlock;
  const std::string mesh_fragment =
      version_and_frame + shaders::kLighting + shaders::kMeshMaterial + shaders::kMeshFragment;
  const std::string model_fragment =
      version_and_frame + shaders::kLighting + shaders::kModelFragment;
  mesh_program = link_gl_program((version_and_frame + shaders::kMeshVertex).c_str(),
                                 mesh_fragment.c_str(), *log);
  model_program = link_gl_program((version_and_frame + shaders::kModelVertex).c_str(),
                                  model_fragment.c_str(), *log);
  sky_program = link_gl_program(shaders::kSkyVertex, shaders::kSkyFragment, *log);
  sprite_program = link_gl_program(shaders::kSpriteVertex, shaders::kSpriteFragment, *log);
  if (!mesh_program || !model_program || !sky_program || !sprite_program) return false;
  for (GLuint program : {mesh_program, model_program}) {
    glUniformBlockBinding(program, glGetUniformBlockIndex(program, "Frame"), kFrameBinding);
  }
  glGenBuffers(1, &frame_buffer);
  glBindBuffer(GL_UNIFORM_BUFFER, frame_buffer);
  glBufferData(GL_UNIFORM_BUFFER, sizeof(FrameBlock), nullptr, GL_DYNAMIC_DRAW);
  glBindBufferBase(GL_UNIFORM_BUFFER, kFrameBinding, frame_buffer);

  for (int k = 0; k < kMeshKindCount; ++k) {
    const MeshData& data = primitive_mesh(static_cast<MeshKind>(k));
    GpuMesh& m = meshes[k];
    glGenVertexArrays(1, &m.vao);
    glBindVertexArray(m.vao);
    glGenBuffers(1, &m.vbo);
    glBindBuffer(GL_ARRAY_BUFFER, m.vbo);
    glBufferData(GL_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(data.vertices.size() * sizeof(MeshVertex)),
                 data.vertices.data(), GL_STATIC_DRAW);
    glGenBuffers(1, &m.ibo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(data.indices.size() * sizeof(uint32_t)),
                 data.indices.data(), GL_STATIC_DRAW);
    const auto stride = static_cast<GLsizei>(sizeof(MeshVertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(MeshVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(MeshVertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(MeshVertex, uv)));
    m.index_count = static_cast<GLsizei>(data.indices.size());
  }

  glGenVertexArrays(1, &empty_vao);
  glGenVertexArrays(1, &sprite_vao);
  glBindVertexArray(sprite_vao);
  glGenBuffers(1, &sprite_vbo);
  glBindBuffer(GL_ARRAY_BUFFER, sprite_vbo);
  const auto stride = static_cast<GLsizei>(sizeof(SpriteVertex));
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<const void*>(offsetof(SpriteVertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<const void*>(offsetof(SpriteVertex, uv)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<const void*>(offsetof(SpriteVertex, color)));
  glBindVertexArray(0);

  Image white;
  white.width = white.height = 1;
  white.rgba = {255, 255, 255, 255};
  white_texture = upload_texture(white);
  ui = GlUiRenderer::create(assets_root, *log);
  return ui != nullptr;
}

void GlRenderer::Impl::release() {
  ui.reset();
  auto release_mesh = [](GpuMesh& m) {
    glDeleteBuffers(1, &m.vbo);
    glDeleteBuffers(1, &m.ibo);
    glDeleteVertexArrays(1, &m.vao);
  };
  for (GpuMesh& m : meshes)
    release_mesh(m);
  for (auto& [kinds, m] : model_meshes)
    release_mesh(m);
  model_meshes.clear();
  glDeleteBuffers(1, &frame_buffer);
  glDeleteVertexArrays(1, &empty_vao);
  glDeleteBuffers(1, &sprite_vbo);
  glDeleteVertexArrays(1, &sprite_vao);
  for (auto& [name, id] : textures) {
    if (id != white_texture) glDeleteTextures(1, &id);
  }
  glDeleteTextures(1, &white_texture);
  uniform_locations().clear();
  glDeleteProgram(mesh_program);
  glDeleteProgram(model_program);
  glDeleteProgram(sky_program);
  glDeleteProgram(sprite_program);
}

GLuint GlRenderer::Impl::upload_texture(const Image& image) {
  GLuint id = 0;
  glGenTextures(1, &id);
  glBindTexture(GL_TEXTURE_2D, id);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image.width, image.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
               image.rgba.data());
  glGenerateMipmap(GL_TEXTURE_2D);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
  return id;
}

GLuint GlRenderer::Impl::texture(const std::string& name) {
  if (name.empty()) return white_texture;
  auto it = textures.find(name);
  if (it != textures.end()) return it->second;
  Image image;
  if (name.starts_with(kGeneratedTexturePrefix)) {
    image = generate_texture(std::string_view(name).substr(kGeneratedTexturePrefix.size()));
    if (image.empty()) log->error("renderer: no generated texture named '" + name + "'");
  } else {
    image = read_image(assets_root / name);
  }
  // A texture that cannot be had draws white, and is not looked for again.
  const GLuint id = image.empty() ? white_texture : upload_texture(image);
  textures.emplace(name, id);
  return id;
}

void GlRenderer::Impl::draw_sky(const Camera& camera, const Sky& sky, const LightParams& light) {
  // Where nothing nearer was drawn: the depth there is still the cleared far plane.
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_FALSE);
  glUseProgram(sky_program);
  set(sky_program, "u_inverse_view_projection", camera.view_projection().inverse());
  set(sky_program, "u_zenith", sky.zenith_color);
  set(sky_program, "u_horizon", sky.horizon_color);
  set(sky_program, "u_ground", sky.ground_color);
  set(sky_program, "u_sun_direction", -light.direction);
  set(sky_program, "u_sun_color", light.color);
  set(sky_program, "u_sun_size", sky.sun_size);
  glBindVertexArray(empty_vao);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  glDepthMask(GL_TRUE);
  glDepthFunc(GL_LESS);
}

void GlRenderer::Impl::write_frame_block(const Mat4& view_projection, const LightParams& light,
                                         const Camera& camera, const Sky* sky) {
  FrameBlock block;
  std::copy(std::begin(view_projection.m), std::end(view_projection.m), block.view_projection);
  put(block.light_direction, light.direction);
  put(block.light_color, light.color);
  put(block.ambient, light.ambient);
  put(block.camera_position, camera.object().position());
  put(block.fog, rgb(sky ? sky->horizon_color : camera.clear_color), sky ? sky->fog_density : 0.0f);
  glBindBuffer(GL_UNIFORM_BUFFER, frame_buffer);
  glBufferSubData(GL_UNIFORM_BUFFER, 0, sizeof(FrameBlock), &block);
}

void GlRenderer::Impl::set_culling(bool on) {
  if (on == culling) return;
  if (on) {
    glEnable(GL_CULL_FACE);
  } else {
    glDisable(GL_CULL_FACE);
  }
  culling = on;
}

void GlRenderer::Impl::draw_mesh(const MeshRenderer& r, bool cull) {
  const Mat4 model = r.mesh_to_world();
  set_culling(cull && closed(r.mesh) && !mirrors(model));
  float normal_matrix[9];
  normal_matrix_of(model, normal_matrix);
  const GLuint p = mesh_program;
  set(p, "u_model", model);
  glUniformMatrix3fv(at(p, "u_normal_matrix"), 1, GL_FALSE, normal_matrix);
  const Material& m = r.material;
  glUniform4f(at(p, "u_uv_transform"), m.texture_scale.x, m.texture_scale.y, m.texture_offset.x,
              m.texture_offset.y);
  set_rgba(p, "u_color", m.color);
  glUniform1i(at(p, "u_lit"), r.lit ? 1 : 0);
  set(p, "u_emission", m.get_float("emission"));
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, texture(m.texture));
  glUniform1i(at(p, "u_texture"), 0);
  const GpuMesh& mesh = meshes[static_cast<int>(r.mesh)];
  glBindVertexArray(mesh.vao);
  glDrawElements(GL_TRIANGLES, mesh.index_count, GL_UNSIGNED_INT, nullptr);
}

void GlRenderer::Impl::collect_models(Engine& engine, const CameraCull& cull,
                                      std::unordered_set<const Renderer*>& drawn) {
  model_count = 0;
  for (const MannequinBuilder* model : RenderWorld::of(engine).models.items()) {
    if (model_parts.size() == model_count) model_parts.emplace_back();
    std::vector<const MeshRenderer*>& parts = model_parts[model_count];
    parts.clear();
    bool any_seen = false;
    for (const MeshRenderer* r : model->object().get_components_in_children<MeshRenderer>()) {
      // What the single-mesh pass would draw the same way: opaque, untextured, shown to the
      // camera, and not drawn already by another model.
      if (!r->is_active_and_enabled() || r->material.color.a < 0.999f ||
          !r->material.texture.empty() || drawn.count(r) || !cull.shows(*r))
        continue;
      // Seen if any part is: the others then cost the rasteriser no pixels.
      any_seen = any_seen || cull.frustum.intersects(r->world_bounds());
      parts.push_back(r);
    }
    // Unseen, its parts are left out of the single-mesh pass all the same: it would cull them.
    drawn.insert(parts.begin(), parts.end());
    if (any_seen) ++model_count;
  }
}

void GlRenderer::Impl::draw_models() {
  if (model_count == 0) return;
  glUseProgram(model_program);
  for (size_t m = 0; m < model_count; ++m) {
    // A crowd goes to the rasteriser a few figures at a time, so that its worker threads shade
    // those while this one sets up the next.
    if (m > 0 && m % kModelsPerFlush == 0) glFlush();
    const std::span<const MeshRenderer* const> parts = model_parts[m];
    for (size_t first = 0; first < parts.size(); first += shaders::kMaxModelParts)
      draw_model_parts(
          parts.subspan(first, std::min<size_t>(shaders::kMaxModelParts, parts.size() - first)));
  }
  glUseProgram(mesh_program);
}

void GlRenderer::Impl::draw_model_parts(std::span<const MeshRenderer* const> parts) {
  const auto n = static_cast<GLsizei>(parts.size());
  std::vector<float> models(parts.size() * 16), normals(parts.size() * 9), colors(parts.size() * 4);
  std::vector<MeshKind> kinds;
  bool all_closed = true;
  for (size_t i = 0; i < parts.size(); ++i) {
    const MeshRenderer& r = *parts[i];
    const Mat4 model = r.mesh_to_world();
    all_closed = all_closed && closed(r.mesh) && !mirrors(model);
    std::copy(std::begin(model.m), std::end(model.m), models.begin() + i * 16);
    float normal[9];
    normal_matrix_of(model, normal);
    std::copy(std::begin(normal), std::end(normal), normals.begin() + i * 9);
    const Color c = r.material.color;
    std::copy_n(&c.r, 3, colors.begin() + i * 4);
    // The part's own colour over its lit one: all of it for an unlit part, as much as it glows
    // for a lit one.
    colors[i * 4 + 3] = r.lit ? std::clamp(r.material.get_float("emission"), 0.0f, 1.0f) : 1.0f;
    kinds.push_back(r.mesh);
  }
  const GLuint p = model_program;
  glUniformMatrix4fv(at(p, "u_part_model"), n, GL_FALSE, models.data());
  glUniformMatrix3fv(at(p, "u_part_normal"), n, GL_FALSE, normals.data());
  glUniform4fv(at(p, "u_part_color"), n, colors.data());
  set_culling(all_closed);
  const GpuMesh& mesh = model_mesh(kinds);
  glBindVertexArray(mesh.vao);
  glDrawElements(GL_TRIANGLES, mesh.index_count, GL_UNSIGNED_INT, nullptr);
}

const GpuMesh& GlRenderer::Impl::model_mesh(const std::vector<MeshKind>& kinds) {
  auto [it, fresh] = model_meshes.try_emplace(kinds);
  GpuMesh& m = it->second;
  if (!fresh) return m;
  std::vector<ModelVertex> vertices;
  std::vector<uint32_t> indices;
  for (size_t part = 0; part < kinds.size(); ++part) {
    const MeshData& data = primitive_mesh(kinds[part], MeshDetail::kFigure);
    const auto base = static_cast<uint32_t>(vertices.size());
    for (const MeshVertex& v : data.vertices)
      vertices.push_back({v.position, v.normal, static_cast<float>(part)});
    for (uint32_t index : data.indices)
      indices.push_back(base + index);
  }
  glGenVertexArrays(1, &m.vao);
  glBindVertexArray(m.vao);
  glGenBuffers(1, &m.vbo);
  glBindBuffer(GL_ARRAY_BUFFER, m.vbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(ModelVertex)),
               vertices.data(), GL_STATIC_DRAW);
  glGenBuffers(1, &m.ibo);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.ibo);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint32_t)),
               indices.data(), GL_STATIC_DRAW);
  const auto stride = static_cast<GLsizei>(sizeof(ModelVertex));
  auto attribute = [&](GLuint index, GLint size, size_t offset) {
    glEnableVertexAttribArray(index);
    glVertexAttribPointer(index, size, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offset));
  };
  attribute(0, 3, offsetof(ModelVertex, position));
  attribute(1, 3, offsetof(ModelVertex, normal));
  attribute(3, 1, offsetof(ModelVertex, part));
  m.index_count = static_cast<GLsizei>(indices.size());
  return m;
}

void GlRenderer::Impl::add_quad(Vec3 c, Vec3 u, Vec3 v, Color color) {
  const SpriteVertex a{c - u - v, {0, 0}, color}, b{c + u - v, {1, 0}, color},
      d{c + u + v, {1, 1}, color}, e{c - u + v, {0, 1}, color};
  sprites.insert(sprites.end(), {a, b, d, a, d, e});
}

void GlRenderer::Impl::flush_sprites(const Mat4& view_projection, float softness, bool additive) {
  if (sprites.empty()) return;
  glUseProgram(sprite_program);
  set(sprite_program, "u_view_projection", view_projection);
  set(sprite_program, "u_softness", softness);
  glBlendFunc(GL_SRC_ALPHA, additive ? GL_ONE : GL_ONE_MINUS_SRC_ALPHA);
  glBindVertexArray(sprite_vao);
  glBindBuffer(GL_ARRAY_BUFFER, sprite_vbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(sprites.size() * sizeof(SpriteVertex)),
               sprites.data(), GL_STREAM_DRAW);
  glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(sprites.size()));
  sprites.clear();
}

void GlRenderer::Impl::draw_camera(Engine& engine, const Camera& camera, int screen_height) {
  (void)screen_height;
  const ViewRect rect = camera.pixel_rect();
  const auto x = static_cast<GLint>(rect.x), y = static_cast<GLint>(rect.y);
  const auto w = static_cast<GLsizei>(rect.width), h = static_cast<GLsizei>(rect.height);
  if (w <= 0 || h <= 0) return;
  glViewport(x, y, w, h);
  glScissor(x, y, w, h);
  glEnable(GL_SCISSOR_TEST);

  RenderWorld& world = RenderWorld::of(engine);
  const Sky* sky = Sky::main(engine);
  LightParams light;
  if (const Light* l = Light::main(engine)) {
    light.direction = l->direction().normalized();
    light.color = rgb(l->color, l->intensity);
    light.ambient = rgb(l->ambient);
  }

  GLbitfield clear = GL_DEPTH_BUFFER_BIT;
  if (camera.clear_mode == ClearMode::kSolidColor ||
      (camera.clear_mode == ClearMode::kSky && !sky)) {
    glClearColor(camera.clear_color.r, camera.clear_color.g, camera.clear_color.b, 1);
    clear |= GL_COLOR_BUFFER_BIT;
  }
  glDepthMask(GL_TRUE);
  glClear(clear);

  const Mat4 view_projection = camera.view_projection();
  const CameraCull cull{camera.culling_mask, Frustum::from_view_projection(view_projection)};
  write_frame_block(view_projection, light, camera, sky);

  // Opaque meshes, then the models' parts in one call per model, collecting the rest for later
  // passes.
  std::vector<const MeshRenderer*> transparent;
  std::vector<const ParticleSystem*> particle_systems;
  std::vector<const LineRenderer*> lines;
  glEnable(GL_DEPTH_TEST);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  culling = false;
  // Meshes wind counter-clockwise about their outward normals; a view that looks along +z, as
  // ours do, mirrors that to clockwise on the screen.
  glFrontFace(mirrors(camera.view_matrix()) ? GL_CW : GL_CCW);
  std::unordered_set<const Renderer*> drawn;
  collect_models(engine, cull, drawn);
  glUseProgram(mesh_program);
  for (Renderer* r : world.renderers.items()) {
    if (drawn.count(r) || !cull.sees(*r, r->world_bounds())) continue;
    if (const auto* mesh = component_cast<MeshRenderer>(r)) {
      if (mesh->material.color.a < 0.999f) {
        transparent.push_back(mesh);
      } else {
        draw_mesh(*mesh, true);
      }
    } else if (const auto* ps = component_cast<ParticleSystem>(r)) {
      particle_systems.push_back(ps);
    } else if (const auto* line = component_cast<LineRenderer>(r)) {
      lines.push_back(line);
    }
  }
  set_culling(false);
  // The sky after the opaque meshes, on the far plane: only what they left uncovered is shaded.
  if (camera.clear_mode == ClearMode::kSky && sky) draw_sky(camera, *sky, light);
  // The street and the sky go to the rasteriser now. A software driver shades their many
  // pixels on its worker threads while this thread sets up the figures' many small triangles;
  // otherwise it starts shading only once the frame is done. Figures stand in front of the
  // street, so they lose few of their pixels to it and it to them.
  glFlush();
  draw_models();
  set_culling(false);

  // Blob shadows lie just above the ground and never write depth.
  glEnable(GL_BLEND);
  glDepthMask(GL_FALSE);
  for (const BlobShadow* s : world.shadows.items()) {
    if (!camera.culling_mask.contains(s->object().layer())) continue;
    const float opacity = s->current_opacity();
    if (opacity <= 0) continue;
    const Vec3 c = s->ground_point() + Vec3{0, 0.015f, 0};
    add_quad(c, {s->radius, 0, 0}, {0, 0, s->radius}, {0, 0, 0, opacity});
  }
  flush_sprites(view_projection, 0.7f, false);

  // Transparent meshes from the farthest in.
  const Vec3 eye = camera.object().position();
  std::sort(transparent.begin(), transparent.end(),
            [&](const MeshRenderer* a, const MeshRenderer* b) {
              return Vec3::distance(a->world_bounds().center(), eye) >
                     Vec3::distance(b->world_bounds().center(), eye);
            });
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glUseProgram(mesh_program);
  for (const MeshRenderer* m : transparent)
    draw_mesh(*m, false);

  // Texts in the world, over the meshes they stand in front of.
  if (ui_system) ui->draw_world_texts(*ui_system, view_projection, camera.culling_mask);

  // Lines: ribbons turned towards the camera.
  for (const LineRenderer* line : lines) {
    const std::vector<Vec3> points = line->world_points();
    const int n = static_cast<int>(points.size());
    for (int i = 0; i + 1 < n; ++i) {
      const Vec3 a = points[static_cast<size_t>(i)], b = points[static_cast<size_t>(i + 1)];
      const Vec3 along = b - a;
      Vec3 side = Vec3::cross(along, eye - (a + b) * 0.5f).normalized();
      const float t0 = static_cast<float>(i) / (n - 1), t1 = static_cast<float>(i + 1) / (n - 1);
      const float w0 = mathf::lerp(line->start_width, line->end_width, t0) * 0.5f;
      const float w1 = mathf::lerp(line->start_width, line->end_width, t1) * 0.5f;
      const Color c0 = Color::lerp(line->start_color, line->end_color, t0);
      const Color c1 = Color::lerp(line->start_color, line->end_color, t1);
      const SpriteVertex v0{a - side * w0, {0, 0.5f}, c0}, v1{a + side * w0, {1, 0.5f}, c0},
          v2{b + side * w1, {1, 0.5f}, c1}, v3{b - side * w1, {0, 0.5f}, c1};
      sprites.insert(sprites.end(), {v0, v1, v2, v0, v2, v3});
    }
  }
  flush_sprites(view_projection, 0.0f, false);

  // Particles: soft discs facing the camera.
  const Quat q = camera.object().rotation();
  const Vec3 right = q * Vec3::right(), up = q * Vec3::up();
  for (const ParticleSystem* ps : particle_systems) {
    for (const Particle& p : ps->particles()) {
      const float half = ps->size_of(p) * 0.5f;
      add_quad(p.position, right * half, up * half, ps->color_of(p));
    }
    flush_sprites(view_projection, 0.6f, ps->additive);
  }

  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glDisable(GL_SCISSOR_TEST);
}

std::unique_ptr<GlRenderer> GlRenderer::create(const std::filesystem::path& assets_root,
                                               Logger& log) {
  auto impl = std::make_unique<Impl>();
  impl->assets_root = assets_root;
  impl->log = &log;
  if (!impl->init()) {
    impl->release();
    return nullptr;
  }
  log.info(std::string("renderer: OpenGL ") +
           reinterpret_cast<const char*>(glGetString(GL_VERSION)) + " on " +
           reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
  return std::unique_ptr<GlRenderer>(new GlRenderer(std::move(impl)));
}

GlRenderer::GlRenderer(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

GlRenderer::~GlRenderer() {
  impl_->release();
}

void GlRenderer::draw(Engine& engine, int width, int height) {
  glViewport(0, 0, width, height);
  glDisable(GL_SCISSOR_TEST);
  glClearColor(0, 0, 0, 1);
  glDepthMask(GL_TRUE);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  std::vector<const Camera*> cameras(RenderWorld::of(engine).cameras.items().begin(),
                                     RenderWorld::of(engine).cameras.items().end());
  std::stable_sort(cameras.begin(), cameras.end(),
                   [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
  impl_->ui_system = engine.system<UiSystem>();
  if (impl_->ui_system) impl_->ui->sync_textures(*impl_->ui_system);
  std::vector<ObjectRef> drawn;
  for (const Camera* c : cameras) {
    impl_->draw_camera(engine, *c, height);
    if (!c->is_active_and_enabled() || c->pixel_rect().width <= 0) continue;
    drawn.push_back(c->object().ref());
    if (impl_->ui_system)
      impl_->ui->draw_camera_canvases(*impl_->ui_system, drawn.back(), width, height);
  }
  // The UI's screen overlays go over every camera's picture.
  if (impl_->ui_system) impl_->ui->draw_overlay_canvases(*impl_->ui_system, drawn, width, height);
  impl_->ui_system = nullptr;
}

Image GlRenderer::read_pixels(int width, int height) const {
  Image image;
  if (width <= 0 || height <= 0) return image;
  image.width = width;
  image.height = height;
  std::vector<uint8_t> rows(static_cast<size_t>(width) * height * 4);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadBuffer(GL_BACK);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
  // GL rows run bottom up; pictures top down.
  image.rgba.resize(rows.size());
  const size_t stride = static_cast<size_t>(width) * 4;
  for (int y = 0; y < height; ++y) {
    std::copy_n(rows.data() + static_cast<size_t>(height - 1 - y) * stride, stride,
                image.rgba.data() + static_cast<size_t>(y) * stride);
  }
  for (size_t i = 3; i < image.rgba.size(); i += 4)
    image.rgba[i] = 255;
  return image;
}

}  // namespace engine
