/*
 * Ties the window, the GL renderer, the Screen settings and the UI size together for one engine.
 * begin_frame brings in the window's events and size, visibility decides which renderers are seen,
 * and render draws, swaps and paces the frame. Window and GL renderer exist together or not at all
 * once the constructor is done, which is why the other methods test only window_. Without them
 * drawing does nothing, while screen size and visibility still work.
 */
#include "engine/render/render_system.h"

#include <SDL.h>

#include <chrono>
#include <thread>

#include "engine/data/asset_library.h"
#include "engine/render/camera_views.h"
#include "engine/render/gl_renderer.h"
#include "engine/render/render_world.h"
#include "engine/render/renderer.h"
#include "engine/render/screen.h"
#include "engine/render/window.h"
#include "engine/ui/ui_system.h"

namespace engine {

// The options go into Screen first, so that a run without a window has its size and settings too.
// The window's actual size replaces the requested one once it is open.
RenderSystem::RenderSystem(Engine& engine, const RenderOptions& options)
    : engine_(engine), options_(options) {
  Screen& screen = Screen::of(engine_);
  screen.set_size(options.width, options.height);
  screen.set_target_frame_rate(options.target_frame_rate);
  screen.set_vsync_count(options.vsync ? 1 : 0);
  screen.set_anti_aliasing(options.anti_aliasing);
  screen.set_full_screen(options.full_screen);
  if (!options.windowed) return;

  WindowSettings settings{options.title,       options.width,     options.height,
                          options.full_screen, options.vsync,     options.anti_aliasing,
                          options.min_width,   options.min_height};
  window_ = Window::open(settings, engine_.log());
  if (!window_) return;
  const std::filesystem::path assets =
      engine_.assets() ? engine_.assets()->root() : std::filesystem::path();
  gl_ = GlRenderer::create(assets, engine_.log());
  if (!gl_) {
    window_.reset();
    return;
  }
  screen.set_size(window_->width(), window_->height());
  // Settings changed by game code reach the window.
  screen.on_change = [this] {
    if (!window_) return;
    const Screen& s = Screen::of(engine_);
    if (s.full_screen() != window_->full_screen()) window_->set_full_screen(s.full_screen());
    window_->set_vsync(s.vsync_count() > 0);
  };
}

RenderSystem::~RenderSystem() {
  Screen::of(engine_).on_change = nullptr;
  // The GL objects go before the context that holds them.
  gl_.reset();
  window_.reset();
}

bool RenderSystem::close_requested() const {
  return window_ && window_->close_requested();
}

// The window comes first, so that the UI is laid out for this frame's size and not the last one's.
void RenderSystem::begin_frame() {
  if (window_) follow_window();
  follow_screen_with_ui();
}

void RenderSystem::follow_window() {
  window_->pump_events();
  Screen& screen = Screen::of(engine_);
  screen.set_size(window_->width(), window_->height());
  if (screen.full_screen() != window_->full_screen()) {
    // The window switched by itself (F11, Alt+Enter): the setting follows it.
    auto listener = std::move(screen.on_change);
    screen.set_full_screen(window_->full_screen());
    screen.on_change = std::move(listener);
  }
}

void RenderSystem::follow_screen_with_ui() {
  const Screen& screen = Screen::of(engine_);
  if (UiSystem* ui = engine_.system<UiSystem>())
    ui->set_screen_size({static_cast<float>(screen.width()), static_cast<float>(screen.height())});
}

// Fresh renderers are decided first, then the watched ones. The pass number marks who has had a
// decision, so a renderer in both lists is not decided twice in one pass.
void RenderSystem::visibility() {
  RenderWorld& world = RenderWorld::of(engine_);
  const CameraViews views(world);
  const uint64_t pass = ++world.passes;
  for (Renderer* r : world.fresh)
    r->decide(views.see(*r), pass);
  world.fresh.clear();
  for (Renderer* r : world.watched.items()) {
    if (r->decided_in_pass_ != pass) r->decide(views.see(*r), pass);
  }
}

void RenderSystem::render() {
  if (!window_) return;
  // The UI's list for this frame, whichever system was installed first.
  if (UiSystem* ui = engine_.system<UiSystem>()) ui->prepare_draw_list();
  gl_->draw(engine_, window_->width(), window_->height());
  window_->swap_buffers();
  window_->drop_unread_events();
  pace_frame();
}

void RenderSystem::pace_frame() {
  // With vertical sync the swap already waits; without it, sleep to the target rate.
  const Screen& screen = Screen::of(engine_);
  if (screen.vsync_count() > 0 || screen.target_frame_rate() <= 0) return;
  using SteadyClock = std::chrono::steady_clock;
  const double now = std::chrono::duration<double>(SteadyClock::now().time_since_epoch()).count();
  const double period = 1.0 / screen.target_frame_rate();
  // Due times advance from the previous due time, so small sleep errors do not add up. At 50
  // frames per second with a frame due at 10.00, arriving at 10.015 sets the next to 10.02 and
  // sleeps 0.005. Arriving at 10.05 is more than a period late, so the schedule restarts from now
  // instead of rushing frames to catch up.
  if (next_frame_due_ <= 0 || now > next_frame_due_ + period) next_frame_due_ = now;
  next_frame_due_ += period;
  const double wait = next_frame_due_ - now;
  if (wait > 0) std::this_thread::sleep_for(std::chrono::duration<double>(wait));
}

// Draws the frame again and reads it back without swapping, so capturing does not present a frame.
// Without a window the image is a default one.
Image RenderSystem::capture_frame() {
  if (!window_) return Image{};
  gl_->draw(engine_, window_->width(), window_->height());
  return gl_->read_pixels(window_->width(), window_->height());
}

bool RenderSystem::save_screenshot(const std::filesystem::path& path) {
  if (!window_) {
    engine_.log().error("screenshot " + path.string() + ": no window, nothing was drawn");
    return false;
  }
  const bool ok = write_png(capture_frame(), path);
  if (ok) engine_.log().info("screenshot written to " + path.string());
  return ok;
}

// SDL counts subsystem starts, so the quit here undoes only this function's own start and leaves
// video running for a window that is already open.
bool display_available() {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
  const bool any = SDL_GetNumVideoDisplays() > 0;
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  return any;
}

// A window that fails to open is not fatal: the system is still added and returned, and
// has_window() tells the caller which case it got.
RenderSystem& install_render(Engine& engine, const RenderOptions& options) {
  auto& system = engine.add_system(std::make_unique<RenderSystem>(engine, options));
  if (options.windowed && !system.has_window()) {
    engine.log().warning("renderer: no window could be opened; running without drawing");
  }
  return system;
}

}  // namespace engine
