#pragma once
// The screen and the display settings of one engine: size in pixels, full screen, orientation,
// frame pacing and the quality switches. Headless runs keep a virtual screen of the same size so
// that camera conversions and visibility give the same answers with and without a window.
// Switches the desktop has no use for (queued frames, sleep time-out) are kept as values only.

#include <functional>

namespace engine {

class Engine;

enum class ScreenOrientation {
  kLandscapeLeft,
  kLandscapeRight,
  kPortrait,
  kPortraitUpsideDown,
  kAuto
};

class Screen {
 public:
  static Screen& of(Engine& engine);

  int width() const { return width_; }
  int height() const { return height_; }
  float aspect() const { return height_ > 0 ? static_cast<float>(width_) / height_ : 1.0f; }
  // The window (or the virtual screen) changed size; not a request.
  void set_size(int width, int height);

  bool full_screen() const { return full_screen_; }
  void set_full_screen(bool on);
  ScreenOrientation orientation() const { return orientation_; }
  void set_orientation(ScreenOrientation o) { orientation_ = o; }

  // Frames per second the loop aims for when vertical sync is off; 0 or less: as fast as it can.
  int target_frame_rate() const { return target_frame_rate_; }
  void set_target_frame_rate(int fps) { target_frame_rate_ = fps; }
  // 0: off; 1: wait for every vertical blank.
  int vsync_count() const { return vsync_count_; }
  void set_vsync_count(int count);
  int anti_aliasing() const { return anti_aliasing_; }
  void set_anti_aliasing(int samples) { anti_aliasing_ = samples; }
  int max_queued_frames() const { return max_queued_frames_; }
  void set_max_queued_frames(int frames) { max_queued_frames_ = frames; }
  // Seconds before the display may sleep; negative: never. Desktops ignore it.
  int sleep_timeout() const { return sleep_timeout_; }
  void set_sleep_timeout(int seconds) { sleep_timeout_ = seconds; }

  // The window listens to changes it has to apply (full screen, vertical sync).
  std::function<void()> on_change;

 private:
  int width_ = 1280;
  int height_ = 720;
  bool full_screen_ = false;
  ScreenOrientation orientation_ = ScreenOrientation::kLandscapeLeft;
  int target_frame_rate_ = 60;
  int vsync_count_ = 1;
  int anti_aliasing_ = 0;
  int max_queued_frames_ = 2;
  int sleep_timeout_ = -1;
};

}  // namespace engine
