#include "engine/online/loopback_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <stdexcept>

namespace online_test {

namespace {

int bound_port(int fd) {
  sockaddr_in addr{};
  socklen_t len = sizeof(addr);
  getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
  return ntohs(addr.sin_port);
}

int loopback_socket(int port) {
  const int fd = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_port = htons(static_cast<uint16_t>(port));
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (fd < 0 || bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof(addr)) != 0) {
    throw std::runtime_error("cannot bind a loopback socket");
  }
  return fd;
}

}  // namespace

LoopbackServer::LoopbackServer(int port) {
  // A client that gives up mid-body must not kill the test process.
  std::signal(SIGPIPE, SIG_IGN);
  if (port == 0) {
    port_ = server_.bind_to_any_port("127.0.0.1");
  } else {
    port_ = server_.bind_to_port("127.0.0.1", port) ? port : -1;
  }
  // One request per connection: an idle kept-alive connection would hold stop() for seconds.
  server_.set_keep_alive_max_count(1);
  if (port_ <= 0) throw std::runtime_error("cannot bind the loopback test server");
}

LoopbackServer::~LoopbackServer() {
  stop();
}

void LoopbackServer::start() {
  thread_ = std::thread([this] { server_.listen_after_bind(); });
  // stop() is only heard once the accept loop runs.
  while (!server_.is_running())
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

void LoopbackServer::stop() {
  stopping_ = true;
  server_.stop();
  if (thread_.joinable()) thread_.join();
}

std::string LoopbackServer::url(std::string_view path) const {
  return "http://127.0.0.1:" + std::to_string(port_) + std::string(path);
}

SilentServer::SilentServer() {
  socket_ = loopback_socket(0);
  listen(socket_, 16);
  port_ = bound_port(socket_);
}

SilentServer::~SilentServer() {
  if (socket_ >= 0) close(socket_);
}

std::string SilentServer::url(std::string_view path) const {
  return "http://127.0.0.1:" + std::to_string(port_) + std::string(path);
}

int closed_port() {
  const int fd = loopback_socket(0);
  const int port = bound_port(fd);
  close(fd);  // bound but never listened on: connections to it are refused
  return port;
}

}  // namespace online_test
