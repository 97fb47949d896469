#pragma once
// Rendering in the frame loop. visibility() runs every frame, with or without a window: it
// marks each watched renderer seen or not by the enabled cameras' view volumes, because gameplay
// reads Renderer::is_visible(). render() draws only when a window is open: the scene, then the
// UI's draw list (world texts in the 3D pass, canvases over it). With a UI system installed, the
// UI's screen size follows the screen (the window's drawable size, or the virtual screen).

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/engine.h"
#include "engine/render/image.h"
#include "engine/render/primitive_mesh.h"

namespace engine {

class Window;
class GlRenderer;

struct RenderOptions {
  bool windowed = false;  // false: headless, nothing is drawn
  int width = 1280;       // window (or virtual screen) size in pixels
  int height = 720;
  bool full_screen = false;
  bool vsync = true;
  int target_frame_rate = 60;
  int anti_aliasing = 0;  // multisample count; 0: off
  int min_width = 0;      // the smallest window the player can make; 0: any
  int min_height = 0;
  std::string title = "Streetbrawl";
};

class RenderSystem final : public EngineSystem {
 public:
  RenderSystem(Engine& engine, const RenderOptions& options);
  ~RenderSystem() override;

  // Whether a window is open and drawing.
  bool has_window() const { return window_ != nullptr; }
  // The user closed the window (or the desktop asked the game to quit).
  bool close_requested() const;

  void begin_frame() override;
  void visibility() override;
  void render() override;

  // Draws the scene as it is now and reads the picture back; empty without a window.
  Image capture_frame();
  bool save_screenshot(const std::filesystem::path& path);

 private:
  void pace_frame();
  void follow_window();
  void follow_screen_with_ui();

  Engine& engine_;
  RenderOptions options_;
  std::unique_ptr<Window> window_;
  std::unique_ptr<GlRenderer> gl_;
  double next_frame_due_ = 0;
};

// Whether a display can be opened (SDL video starts); false in a plain headless environment.
bool display_available();

// Adds the render system to `engine`. A windowed request that cannot open a window logs why and
// leaves a headless render system, so the game still runs.
RenderSystem& install_render(Engine& engine, const RenderOptions& options);

}  // namespace engine
