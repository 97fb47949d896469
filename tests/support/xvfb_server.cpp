/*
 * Starts a private Xvfb process, reads the display number it reports through a pipe and points
 * DISPLAY at it; the destructor terminates and reaps it. If no number arrives, display_ stays
 * empty and DISPLAY is left alone.
 */
#include "support/xvfb_server.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>

namespace testing_support {

XvfbServer::XvfbServer(int width, int height) {
  int fds[2];
  if (pipe(fds) != 0) return;
  const std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
  pid_ = fork();
  if (pid_ == 0) {
    close(fds[0]);
    const std::string fd = std::to_string(fds[1]);
    execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", screen.c_str(), "-nolisten",
           "tcp", "-noreset", static_cast<char*>(nullptr));
    _exit(127);
  }
  // The parent must drop its write end, or the read would wait forever after a failed start.
  close(fds[1]);
  // Xvfb writes the display number once it accepts clients.
  char buffer[32] = {};
  const ssize_t n = read(fds[0], buffer, sizeof(buffer) - 1);
  close(fds[0]);
  if (n > 0) {
    display_ = ":" + std::string(buffer, static_cast<size_t>(n));
    while (!display_.empty() && (display_.back() == '\n' || display_.back() == ' '))
      display_.pop_back();
    setenv("DISPLAY", display_.c_str(), 1);
  }
}

XvfbServer::~XvfbServer() {
  if (pid_ > 0) {
    kill(pid_, SIGTERM);
    waitpid(pid_, nullptr, 0);
  }
}

}  // namespace testing_support
