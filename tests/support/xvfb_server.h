#pragma once
// An X server of our own (Xvfb) for the length of a test program, so that windowed tests draw
// into a real GL window on machines without a display. It sets DISPLAY for the process.

#include <sys/types.h>

#include <string>

namespace testing_support {

class XvfbServer {
 public:
  // A screen of `width` x `height` (24-bit); windows larger than it are cut by the server.
  explicit XvfbServer(int width = 640, int height = 480);
  ~XvfbServer();
  XvfbServer(const XvfbServer&) = delete;
  XvfbServer& operator=(const XvfbServer&) = delete;

  bool running() const { return !display_.empty(); }

 private:
  pid_t pid_ = -1;
  std::string display_;
};

}  // namespace testing_support
