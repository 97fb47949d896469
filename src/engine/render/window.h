#pragma once
// The game window with its GL context (SDL2 inside). F11 and Alt+Enter switch full screen.
// The window watches the event queue for its own events (close, resize, full-screen keys) and
// leaves the queue itself to the input system.

#include <memory>
#include <string>

namespace engine {

class Logger;

struct WindowSettings {
  std::string title;
  int width = 1280;
  int height = 720;
  bool full_screen = false;
  bool vsync = true;
  int anti_aliasing = 0;
  // The smallest size the player can drag the window to; 0: any.
  int min_width = 0;
  int min_height = 0;
};

class Window {
 public:
  // nullptr (and a log line saying why) when no window can be opened.
  static std::unique_ptr<Window> open(const WindowSettings& settings, Logger& log);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // Moves the desktop's events into the queue and acts on the window's own ones.
  void pump_events();
  bool close_requested() const;
  // Drawable size in pixels.
  int width() const;
  int height() const;
  bool full_screen() const;
  void set_full_screen(bool on);
  void set_vsync(bool on);
  void swap_buffers();
  // Drops queued events when nobody reads them (a run without the input system).
  void drop_unread_events();

  struct State;  // the SDL side, defined in window.cpp

 private:
  explicit Window(std::unique_ptr<State> state);
  std::unique_ptr<State> state_;
};

}  // namespace engine
