#pragma once
// Draws the UI's draw lists with OpenGL: screen canvases as orthographic pixel geometry over the
// scene, world-space texts inside a camera's pass. Keeps the GL copies of the glyph atlas and of
// the UI's textures (image files by path, pixel images set at run time) up to date with the
// UI's texture table. Needs a current GL context; the GL renderer owns it.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/layers.h"
#include "engine/core/math.h"

namespace engine {

class Logger;
class UiSystem;

class GlUiRenderer {
 public:
  // nullptr (and a log line) when the UI program cannot be built.
  static std::unique_ptr<GlUiRenderer> create(const std::filesystem::path& assets_root,
                                              Logger& log);
  ~GlUiRenderer();
  GlUiRenderer(const GlUiRenderer&) = delete;
  GlUiRenderer& operator=(const GlUiRenderer&) = delete;

  // Uploads what changed in the atlas and the textures the frame's list names; before drawing.
  void sync_textures(const UiSystem& ui);
  // The world-space texts the camera's culling mask lets through, depth-tested, not writing
  // depth; inside the camera's pass.
  void draw_world_texts(const UiSystem& ui, const Mat4& view_projection, const LayerMask& mask);
  // The canvases drawn by `camera` (a ScreenCamera canvas), over its picture.
  void draw_camera_canvases(const UiSystem& ui, const ObjectRef& camera, int width, int height);
  // The screen overlays, and camera canvases whose camera drew nothing, over everything.
  void draw_overlay_canvases(const UiSystem& ui, const std::vector<ObjectRef>& drawn_cameras,
                             int width, int height);

  struct Impl;

 private:
  explicit GlUiRenderer(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
