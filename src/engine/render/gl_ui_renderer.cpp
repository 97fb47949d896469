/*
 * Draws the UI's draw list with one OpenGL program: canvases in window pixels and texts placed in
 * the world. Textures must be brought up to date from the UI system with sync_textures before
 * drawing, because the draw calls only look up the atlas and run-time images; image files are
 * instead loaded on first use during a draw. Each draw entry point then sets its GL state, uploads
 * vertices and indices into streaming buffers and issues indexed draws. Camera canvases and
 * overlay canvases split one list between them, so a canvas belongs to exactly one of the two
 * passes when the caller reports its drawn cameras correctly.
 */
#include "engine/render/gl_ui_renderer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cstddef>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/render/gl_program.h"
#include "engine/render/gl_shaders.h"
#include "engine/render/image.h"
#include "engine/ui/ui_system.h"

namespace engine {

namespace {

// A texture name with the size and version last uploaded to it. The size starts at 0 x 0, so the
// first real upload never counts as unchanged, even for an image whose version is 0.
struct GpuTexture {
  GLuint id = 0;
  uint64_t version = 0;  // of the pixel image it was made from; 0 for files
  int width = 0, height = 0;
};

// Clamped and filtered: UI quads map a texture (or an atlas cell with its padding) exactly.
GLuint new_ui_texture() {
  // The texture stays bound on return. It has no storage until fill gives it some, and the linear
  // minifying filter matters because the default one expects mipmaps, which are not made here.
  GLuint id = 0;
  glGenTextures(1, &id);
  glBindTexture(GL_TEXTURE_2D, id);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  return id;
}

// Rows top to bottom go in as given, so v = 0 is the picture's top row, as the UI expects.
void fill(GpuTexture& t, int width, int height, const uint8_t* rgba) {
  glBindTexture(GL_TEXTURE_2D, t.id);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  // An equal size reuses the existing storage and replaces only the pixels; any other size
  // allocates anew under the same id, so ids held elsewhere stay valid. A 256 x 256 texture filled
  // with 256 x 512 pixels takes the second branch.
  if (t.width == width && t.height == height) {
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
  } else {
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    t.width = width;
    t.height = height;
  }
}

// The vertex array and its vertex buffer must both be bound before the call, since each attribute
// pointer records the buffer bound at that moment. Locations 0, 1 and 2 match the inputs of
// kUiVertex.
void set_attributes(GLsizei stride, int position_size, size_t position, size_t uv, size_t color) {
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, position_size, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<const void*>(position));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(uv));
  // Colour bytes R, G, B, A in memory order, as the draw list packs them.
  glEnableVertexAttribArray(2);
  // GL_TRUE normalises the bytes to 0..1 for the shader: 255 becomes 1.0 and 51 becomes 0.2.
  glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                        reinterpret_cast<const void*>(color));
}

}  // namespace

// Owns the GL objects behind GlUiRenderer. It has no destructor of its own for them, so release
// must run while the context is current.
struct GlUiRenderer::Impl {
  std::filesystem::path assets_root;
  Logger* log = nullptr;
  GLuint program = 0;
  GLint view_projection_at = -1, texture_at = -1;
  // Screen canvases (2D positions) and world texts (3D) each have their own vertex layout.
  GLuint screen_vao = 0, world_vao = 0;
  GLuint screen_vbo = 0, world_vbo = 0, screen_ibo = 0, world_ibo = 0;
  GpuTexture atlas;
  // Version of the glyph atlas last uploaded; sync_textures compares it with the atlas's own.
  uint64_t atlas_version = 0;
  GLuint white = 0;                                    // a texture that cannot be had
  std::unordered_map<UiTextureId, GpuTexture> pixels;  // run-time pixel images by id
  std::unordered_map<std::string, GpuTexture> files;   // image files by content path
  // Names already warned about, so that a material used every frame logs one line.
  std::unordered_set<std::string> unknown_materials;

  bool init();
  void release();
  GLuint texture_for(const UiSystem& ui, UiTextureId id);
  GLuint file_texture(const std::string& path);
  void begin(const Mat4& view_projection);
  void draw_canvas(const UiSystem& ui, const UiCanvasDraw& canvas);
  void note_material(const std::string& material);
};

// Needs log set beforehand. On failure it returns before making any buffers or textures, which
// leaves their ids at 0.
bool GlUiRenderer::Impl::init() {
  program = link_gl_program(shaders::kUiVertex, shaders::kUiFragment, *log);
  if (!program) return false;
  view_projection_at = glGetUniformLocation(program, "u_view_projection");
  texture_at = glGetUniformLocation(program, "u_texture");

  glGenVertexArrays(1, &screen_vao);
  glBindVertexArray(screen_vao);
  glGenBuffers(1, &screen_vbo);
  glBindBuffer(GL_ARRAY_BUFFER, screen_vbo);
  glGenBuffers(1, &screen_ibo);
  // The index buffer binding is stored in the bound vertex array, so later draws get it back by
  // binding the array alone. The GL_ARRAY_BUFFER binding is not stored, which is why the draws
  // bind the vertex buffer again.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, screen_ibo);
  // A two-component position reads as (x, y, 0, 1).
  set_attributes(sizeof(UiVertex), 2, offsetof(UiVertex, position), offsetof(UiVertex, uv),
                 offsetof(UiVertex, color));

  glGenVertexArrays(1, &world_vao);
  glBindVertexArray(world_vao);
  glGenBuffers(1, &world_vbo);
  glBindBuffer(GL_ARRAY_BUFFER, world_vbo);
  glGenBuffers(1, &world_ibo);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, world_ibo);
  set_attributes(sizeof(UiWorldVertex), 3, offsetof(UiWorldVertex, position),
                 offsetof(UiWorldVertex, uv), offsetof(UiWorldVertex, color));
  glBindVertexArray(0);

  atlas.id = new_ui_texture();
  white = new_ui_texture();
  // A temporary holder for fill; only the id in white is kept, as this texture's size never
  // changes.
  GpuTexture white_texture{white};
  const uint8_t texel[4] = {255, 255, 255, 255};
  fill(white_texture, 1, 1, texel);
  return true;
}

// Also works after a failed init, because GL ignores deletes of id 0.
void GlUiRenderer::Impl::release() {
  for (auto& [id, t] : pixels)
    glDeleteTextures(1, &t.id);
  for (auto& [path, t] : files) {
    // Unreadable files share the white texture's id, which is deleted once below.
    if (t.id != white) glDeleteTextures(1, &t.id);
  }
  glDeleteTextures(1, &atlas.id);
  glDeleteTextures(1, &white);
  glDeleteBuffers(1, &screen_vbo);
  glDeleteBuffers(1, &screen_ibo);
  glDeleteBuffers(1, &world_vbo);
  glDeleteBuffers(1, &world_ibo);
  glDeleteVertexArrays(1, &screen_vao);
  glDeleteVertexArrays(1, &world_vao);
  glDeleteProgram(program);
}

// Loads a file at its first use and keeps the result until release, so later changes on disk are
// not picked up. Failures are stored too, under the white texture's id.
GLuint GlUiRenderer::Impl::file_texture(const std::string& path) {
  if (auto it = files.find(path); it != files.end()) return it->second.id;
  const Image image = read_image(assets_root / path);
  GpuTexture t{white};
  if (image.empty()) {
    // read_image has said why; the widget draws in its plain colour and is not looked for again.
    log->warning("ui: texture '" + path + "' cannot be read; drawn untextured");
  } else {
    t.id = new_ui_texture();
    fill(t, image.width, image.height, image.rgba.data());
  }
  files.emplace(path, t);
  return t.id;
}

// Falls back to white wherever no texture is found; as the shader multiplies colour by texture,
// white leaves the vertex colour unchanged. Run-time images are only looked up here, so one that
// sync_textures has not uploaded draws white.
GLuint GlUiRenderer::Impl::texture_for(const UiSystem& ui, UiTextureId id) {
  if (id == kUiAtlasTexture) return atlas.id;
  const UiTextureEntry* entry = ui.textures().find(id);
  if (!entry) return white;
  if (!entry->path.empty()) return file_texture(entry->path);
  auto it = pixels.find(id);
  return it == pixels.end() ? white : it->second.id;
}

// insert reports whether the name was new, which makes one call both the test and the record.
void GlUiRenderer::Impl::note_material(const std::string& material) {
  if (material.empty() || !unknown_materials.insert(material).second) return;
  log->warning("ui: no UI material named '" + material + "'; drawn with the default");
}

// The program must be in use before its uniforms are set, and unit 0 active before the callers
// bind textures, since the sampler reads from that unit.
void GlUiRenderer::Impl::begin(const Mat4& view_projection) {
  glUseProgram(program);
  glUniformMatrix4fv(view_projection_at, 1, GL_FALSE, view_projection.m);
  glUniform1i(texture_at, 0);
  glActiveTexture(GL_TEXTURE0);
  glEnable(GL_BLEND);
  // Straight alpha: a pixel with alpha 0.25 gives a quarter of its own colour and three quarters
  // of what lies beneath.
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glDisable(GL_CULL_FACE);  // the list's triangles have no particular winding
}

// Expects begin to have run. Commands are drawn in list order, and with the depth test off in the
// screen passes, later ones land on top.
void GlUiRenderer::Impl::draw_canvas(const UiSystem& ui, const UiCanvasDraw& canvas) {
  if (canvas.indices.empty()) return;
  glBindVertexArray(screen_vao);
  glBindBuffer(GL_ARRAY_BUFFER, screen_vbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(canvas.vertices.size() * sizeof(UiVertex)),
               canvas.vertices.data(), GL_STREAM_DRAW);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER,
               static_cast<GLsizeiptr>(canvas.indices.size() * sizeof(uint32_t)),
               canvas.indices.data(), GL_STREAM_DRAW);
  for (const UiDrawCommand& cmd : canvas.commands) {
    if (cmd.index_count == 0) continue;
    note_material(cmd.material);
    // texture_for may load a file and bind other textures on the way; it is evaluated before this
    // bind, so the right one ends up bound.
    glBindTexture(GL_TEXTURE_2D, texture_for(ui, cmd.texture));
    // With an index buffer bound, the last argument is a byte offset: first_index 6 starts at byte
    // 24.
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(cmd.index_count), GL_UNSIGNED_INT,
                   reinterpret_cast<const void*>(cmd.first_index * sizeof(uint32_t)));
  }
}

// The logger is kept by address and must outlive the renderer.
std::unique_ptr<GlUiRenderer> GlUiRenderer::create(const std::filesystem::path& assets_root,
                                                   Logger& log) {
  auto impl = std::make_unique<Impl>();
  impl->assets_root = assets_root;
  impl->log = &log;
  if (!impl->init()) {
    impl->release();
    return nullptr;
  }
  return std::unique_ptr<GlUiRenderer>(new GlUiRenderer(std::move(impl)));
}

GlUiRenderer::GlUiRenderer(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

GlUiRenderer::~GlUiRenderer() {
  impl_->release();
}

void GlUiRenderer::sync_textures(const UiSystem& ui) {
  Impl& d = *impl_;
  const GlyphAtlas& atlas = ui.atlas();
  // An atlas without pixels yet leaves the stored version alone, so the upload is tried again at
  // the next call.
  if (atlas.version() != d.atlas_version && !atlas.rgba().empty()) {
    fill(d.atlas, atlas.width(), atlas.height(), atlas.rgba().data());
    d.atlas_version = atlas.version();
  }
  // Pixel images: new or changed ones go up, those whose raw image is gone are let go.
  std::unordered_set<UiTextureId> named;
  const UiDrawList& list = ui.draw_list();
  for (const UiCanvasDraw& canvas : list.canvases) {
    for (const UiDrawCommand& cmd : canvas.commands)
      named.insert(cmd.texture);
  }
  for (UiTextureId id : named) {
    const UiTextureEntry* entry = ui.textures().find(id);
    if (!entry || !entry->path.empty()) continue;
    // The entry holds its image weakly; locking keeps the pixels alive until the upload is done.
    const std::shared_ptr<const UiPixelImage> image = entry->pixels.lock();
    if (!image || image->width <= 0 || image->height <= 0 ||
        image->rgba.size() < static_cast<size_t>(image->width) * image->height * 4)
      continue;
    GpuTexture& t = d.pixels[id];
    if (!t.id) t.id = new_ui_texture();
    if (t.version == image->version && t.width == image->width && t.height == image->height)
      continue;
    fill(t, image->width, image->height, image->rgba.data());
    t.version = image->version;
  }
  // Goes through all uploaded images, not just those named this frame: one that is merely not
  // drawn keeps its texture while its owner lives. erase returns the next iterator, so the loop
  // advances only in the other branch.
  for (auto it = d.pixels.begin(); it != d.pixels.end();) {
    const UiTextureEntry* entry = ui.textures().find(it->first);
    if (entry && !entry->pixels.expired()) {
      ++it;
      continue;
    }
    glDeleteTextures(1, &it->second.id);
    it = d.pixels.erase(it);
  }
}

void GlUiRenderer::draw_world_texts(const UiSystem& ui, const Mat4& view_projection,
                                    const LayerMask& mask) {
  Impl& d = *impl_;
  const UiDrawList& list = ui.draw_list();
  if (list.world_texts.empty()) return;
  d.begin(view_projection);
  glEnable(GL_DEPTH_TEST);
  // Texts are tested against the depth already drawn but leave no depth themselves, so their
  // transparent quad areas do not block what is drawn later.
  glDepthMask(GL_FALSE);
  glBindTexture(GL_TEXTURE_2D, d.atlas.id);
  glBindVertexArray(d.world_vao);
  glBindBuffer(GL_ARRAY_BUFFER, d.world_vbo);
  for (const UiWorldText& text : list.world_texts) {
    // Texts whose object is gone, or whose layer this camera's mask leaves out, are skipped.
    const SceneObject* object = text.object.get();
    if (!object || !mask.contains(object->layer()) || text.indices.empty()) continue;
    glBufferData(GL_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(text.vertices.size() * sizeof(UiWorldVertex)),
                 text.vertices.data(), GL_STREAM_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(text.indices.size() * sizeof(uint32_t)),
                 text.indices.data(), GL_STREAM_DRAW);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(text.indices.size()), GL_UNSIGNED_INT,
                   nullptr);
  }
  glBindVertexArray(0);
}

namespace {

// Screen canvases cover the whole window in pixels from the bottom left, whatever the
// camera's rectangle.
void begin_screen_pass(int width, int height) {
  glViewport(0, 0, width, height);
  glDisable(GL_SCISSOR_TEST);
  glDisable(GL_DEPTH_TEST);
  glDepthMask(GL_FALSE);
}

}  // namespace

void GlUiRenderer::draw_camera_canvases(const UiSystem& ui, const ObjectRef& camera, int width,
                                        int height) {
  const UiDrawList& list = ui.draw_list();
  const bool any =
      std::any_of(list.canvases.begin(), list.canvases.end(),
                  [&](const UiCanvasDraw& c) { return c.camera && c.camera == camera; });
  // Leaves the viewport and all other GL state untouched when this camera has no canvas.
  if (!any) return;
  begin_screen_pass(width, height);
  // Maps pixels to clip space: in a window 800 wide, x = 0 goes to -1, 400 to 0 and 800 to 1.
  impl_->begin(
      Mat4::orthographic(0, static_cast<float>(width), 0, static_cast<float>(height), -1, 1));
  for (const UiCanvasDraw& c : list.canvases) {
    if (c.camera && c.camera == camera) impl_->draw_canvas(ui, c);
  }
  glBindVertexArray(0);
  // Depth writes go back on because a later depth clear obeys this mask too.
  glDepthMask(GL_TRUE);
}

// drawn_cameras must name the cameras that draw_camera_canvases was called for: a canvas of a
// listed camera is skipped here, and one of an unlisted camera is drawn here.
void GlUiRenderer::draw_overlay_canvases(const UiSystem& ui,
                                         const std::vector<ObjectRef>& drawn_cameras, int width,
                                         int height) {
  const UiDrawList& list = ui.draw_list();
  if (list.canvases.empty()) return;
  begin_screen_pass(width, height);
  impl_->begin(
      Mat4::orthographic(0, static_cast<float>(width), 0, static_cast<float>(height), -1, 1));
  for (const UiCanvasDraw& c : list.canvases) {
    // A canvas whose camera drew nothing (gone or disabled) is shown as an overlay.
    const bool by_camera = c.camera && std::find(drawn_cameras.begin(), drawn_cameras.end(),
                                                 c.camera) != drawn_cameras.end();
    if (!by_camera) impl_->draw_canvas(ui, c);
  }
  glBindVertexArray(0);
  glDisable(GL_BLEND);
  glDepthMask(GL_TRUE);
}

}  // namespace engine
