#include "engine/render/window.h"

#include <SDL.h>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "engine/core/log.h"

namespace engine {

struct Window::State {
  SDL_Window* window = nullptr;
  SDL_GLContext context = nullptr;
  bool close_requested = false;
  bool toggle_full_screen = false;
  bool full_screen = false;
};

namespace {

// A software GL driver allocates its vertex buffers for every draw and frees them after; with
// the C library's default thresholds the freed pages go back to the system and come back as
// fresh page faults on the next draw, a quarter of a crowded frame's main thread. Keeping up
// to a few dozen megabytes of freed heap costs no resident memory that the frame does not use.
void keep_freed_heap_for_the_next_frame() {
#if defined(__GLIBC__)
  constexpr int kKeptBytes = 64 << 20;
  mallopt(M_TRIM_THRESHOLD, kKeptBytes);
  mallopt(M_MMAP_THRESHOLD, 16 << 20);
#endif
}

// Runs as events enter the queue; only notes what to do, pump_events acts on it.
int watch_window_events(void* userdata, SDL_Event* event) {
  auto& state = *static_cast<Window::State*>(userdata);
  switch (event->type) {
    case SDL_QUIT:
      state.close_requested = true;
      break;
    case SDL_WINDOWEVENT:
      if (event->window.event == SDL_WINDOWEVENT_CLOSE) state.close_requested = true;
      break;
    case SDL_KEYDOWN: {
      if (event->key.repeat) break;
      const SDL_Keycode key = event->key.keysym.sym;
      const bool alt = (event->key.keysym.mod & KMOD_ALT) != 0;
      if (key == SDLK_F11 || (alt && (key == SDLK_RETURN || key == SDLK_KP_ENTER))) {
        state.toggle_full_screen = true;
      }
      break;
    }
    default:
      break;
  }
  return 1;
}

}  // namespace

std::unique_ptr<Window> Window::open(const WindowSettings& settings, Logger& log) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    log.error(std::string("window: cannot start video: ") + SDL_GetError());
    return nullptr;
  }
  keep_freed_heap_for_the_next_frame();
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  if (settings.anti_aliasing > 0) {
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, 1);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, settings.anti_aliasing);
  }
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (settings.full_screen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  SDL_Window* window =
      SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                       settings.width, settings.height, flags);
  if (!window) {
    log.error(std::string("window: cannot create it: ") + SDL_GetError());
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return nullptr;
  }
  if (settings.min_width > 0 && settings.min_height > 0)
    SDL_SetWindowMinimumSize(window, settings.min_width, settings.min_height);
  SDL_GLContext context = SDL_GL_CreateContext(window);
  if (!context) {
    log.error(std::string("window: no OpenGL 3.3 core context: ") + SDL_GetError());
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return nullptr;
  }
  auto state = std::make_unique<State>();
  state->window = window;
  state->context = context;
  state->full_screen = settings.full_screen;
  SDL_AddEventWatch(&watch_window_events, state.get());
  std::unique_ptr<Window> out(new Window(std::move(state)));
  out->set_vsync(settings.vsync);
  return out;
}

Window::Window(std::unique_ptr<State> state) : state_(std::move(state)) {}

Window::~Window() {
  SDL_DelEventWatch(&watch_window_events, state_.get());
  SDL_GL_DeleteContext(state_->context);
  SDL_DestroyWindow(state_->window);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void Window::pump_events() {
  SDL_PumpEvents();
  if (state_->toggle_full_screen) {
    state_->toggle_full_screen = false;
    set_full_screen(!state_->full_screen);
  }
}

bool Window::close_requested() const {
  return state_->close_requested;
}

int Window::width() const {
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(state_->window, &w, &h);
  return w;
}

int Window::height() const {
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(state_->window, &w, &h);
  return h;
}

bool Window::full_screen() const {
  return state_->full_screen;
}

void Window::set_full_screen(bool on) {
  if (SDL_SetWindowFullscreen(state_->window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
    Logger::current().warning(std::string("window: full screen switch failed: ") + SDL_GetError());
    return;
  }
  state_->full_screen = on;
}

void Window::set_vsync(bool on) {
  // Adaptive sync first where the driver has it, then plain.
  if (on && SDL_GL_SetSwapInterval(-1) == 0) return;
  SDL_GL_SetSwapInterval(on ? 1 : 0);
}

void Window::swap_buffers() {
  SDL_GL_SwapWindow(state_->window);
}

void Window::drop_unread_events() {
  // The input system empties the queue every frame; a long queue means there is none.
  constexpr int kUnreadLimit = 256;
  const int queued = SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT);
  if (queued > kUnreadLimit) SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
}

}  // namespace engine
