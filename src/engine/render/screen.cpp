/*
 * Stores display settings per engine and reports the changes a window must apply.
 */
#include "engine/render/screen.h"

#include "engine/core/engine.h"

namespace engine {

Screen& Screen::of(Engine& engine) {
  return engine.statics<Screen>();
}

void Screen::set_size(int width, int height) {
  // Sizes of 0 or less become 1, so both stay positive.
  width_ = width > 0 ? width : 1;
  height_ = height > 0 ? height : 1;
}

void Screen::set_full_screen(bool on) {
  if (full_screen_ == on) return;
  full_screen_ = on;
  if (on_change) on_change();
}

void Screen::set_vsync_count(int count) {
  if (vsync_count_ == count) return;
  vsync_count_ = count;
  if (on_change) on_change();
}

}  // namespace engine
