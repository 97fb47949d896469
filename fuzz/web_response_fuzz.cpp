// Servers are not trusted: any bytes a server answers with (status line, headers, encodings,
// redirects, a body cut short or too long, an image) end in a handler call with a response
// or an error, within the transfer limits, and never in a crash.
//
// A small server on the loopback answers every connection with the input as it stands.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>

#include "engine/core/log.h"
#include "engine/platform/web_request.h"
#include "fuzz_support.h"

namespace {

class RawServer {
 public:
  RawServer() {
    listener_ = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (listener_ < 0 || bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) ||
        listen(listener_, 16)) {
      std::abort();
    }
    socklen_t length = sizeof address;
    getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
    port_ = ntohs(address.sin_port);
    std::thread([this] { serve(); }).detach();
  }

  void answer_with(std::string_view bytes) {
    const std::lock_guard<std::mutex> guard(mutex_);
    answer_ = bytes;
  }
  std::string url(const char* path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
  }

 private:
  void serve() {
    for (;;) {
      const int client = accept(listener_, nullptr, nullptr);
      if (client < 0) continue;
      // Read the request head (it is not looked at), then answer and close.
      std::string request;
      char buffer[4096];
      while (request.find("\r\n\r\n") == std::string::npos && request.size() < 65536) {
        const ssize_t n = read(client, buffer, sizeof buffer);
        if (n <= 0) break;
        request.append(buffer, static_cast<size_t>(n));
      }
      std::string answer;
      {
        const std::lock_guard<std::mutex> guard(mutex_);
        answer = answer_;
      }
      for (size_t sent = 0; sent < answer.size();) {
        const ssize_t n = send(client, answer.data() + sent, answer.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) break;
        sent += static_cast<size_t>(n);
      }
      shutdown(client, SHUT_RDWR);
      close(client);
    }
  }

  int listener_ = -1;
  int port_ = 0;
  std::mutex mutex_;
  std::string answer_;
};

engine::WebConfig fuzz_limits() {
  engine::WebConfig config;
  config.connect_timeout_seconds = 1;
  config.total_timeout_seconds = 2;
  config.max_body_bytes = 256 * 1024;
  config.max_redirects = 1;
  config.image_limits = {512, 512, 256u * 256u};
  return config;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static RawServer server;
  static const bool quiet = [] {
    engine::Logger::current().set_stderr(false);
    return true;
  }();
  (void)quiet;
  server.answer_with(fuzz::as_text(data, size));

  engine::WebRequestSystem web(fuzz_limits());
  int done = 0;
  web.get_text(server.url("/text"), [&](const engine::WebResponse& r) {
    if (r.ok == !r.error.empty()) std::abort();  // ok exactly when there is no error
    if (r.body.size() > fuzz_limits().max_body_bytes) std::abort();
    ++done;
  });
  web.get_image(server.url("/image.png"), [&](const engine::ImageResponse& r) {
    if (r.ok == !r.error.empty() || (!r.ok && !r.image.empty())) std::abort();
    ++done;
  });
  web.post(server.url("/post"), "{}", "application/json",
           [&](const engine::WebResponse&) { ++done; });
  // Every transfer ends within its 2 s limit; 8 s leaves room for a loaded machine and stays
  // under libFuzzer's own 10 s timeout.
  for (int i = 0; i < 800 && done < 3; ++i)
    web.poll(10);
  if (done < 3) std::abort();  // a transfer outlived every limit
  return 0;
}
