#pragma once
// Draws the render world with OpenGL 3.3 core (through libepoxy): per camera, in rising depth,
// the opaque meshes, the sky where they left the far plane, the figures (one call per model),
// the blob shadows, transparent meshes back to front, world texts, lines and particles. Needs a
// current GL context (the window's).

#include <filesystem>
#include <memory>

#include "engine/render/image.h"

namespace engine {

class Engine;
class Logger;

class GlRenderer {
 public:
  // nullptr (and a log line) when the shaders cannot be built.
  static std::unique_ptr<GlRenderer> create(const std::filesystem::path& assets_root, Logger& log);
  ~GlRenderer();
  GlRenderer(const GlRenderer&) = delete;
  GlRenderer& operator=(const GlRenderer&) = delete;

  void draw(Engine& engine, int width, int height);
  // The back buffer as drawn so far, top row first.
  Image read_pixels(int width, int height) const;

 private:
  struct Impl;
  explicit GlRenderer(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
