#pragma once
// HTTP servers on 127.0.0.1 for the online tests: nothing here touches the real network.

#include <httplib.h>

#include <atomic>
#include <string>
#include <string_view>
#include <thread>

namespace online_test {

// A cpp-httplib server on an ephemeral (or given) loopback port, serving from its own thread.
// Add the routes through http() before start().
class LoopbackServer {
 public:
  explicit LoopbackServer(int port = 0);
  ~LoopbackServer();
  LoopbackServer(const LoopbackServer&) = delete;
  LoopbackServer& operator=(const LoopbackServer&) = delete;

  httplib::Server& http() { return server_; }
  void start();
  void stop();
  int port() const { return port_; }
  std::string url(std::string_view path) const;
  // Set on stop(), so that slow handlers can give up at once.
  const std::atomic<bool>& stopping() const { return stopping_; }

 private:
  httplib::Server server_;
  std::thread thread_;
  std::atomic<bool> stopping_{false};
  int port_ = -1;
};

// A port that accepts connections (the kernel completes them) but never reads or answers.
class SilentServer {
 public:
  SilentServer();
  ~SilentServer();
  SilentServer(const SilentServer&) = delete;
  SilentServer& operator=(const SilentServer&) = delete;
  std::string url(std::string_view path) const;

 private:
  int socket_ = -1;
  int port_ = -1;
};

// A loopback port with nothing listening on it (connections are refused).
int closed_port();

}  // namespace online_test
