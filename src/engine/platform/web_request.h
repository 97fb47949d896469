#pragma once
// Web requests: HTTP GET of text and images, and POST, run by libcurl without blocking the
// frame. Requests are started from the main loop and complete on it: the transfers themselves
// (connecting, reading, undoing gzip, decoding images) run on a worker thread that the system
// owns, and `poll()` (called from begin_frame when the system is added to an engine) only
// takes the finished ones back and calls their handlers. Handlers always run on the main loop.
//
// Servers are not trusted: every transfer has a connect and a total timeout, a low-speed
// limit, a cap on the body size, a bounded number of redirects, only http and https (also
// when redirected), and TLS certificate checks. Whatever goes wrong reaches the handler as an
// error text, never as a crash.
//
// Internet reachability: with a probe address configured, `reachability()` answers from the
// result of a short GET of that address, made again once the result is older than the cache
// time. Without one, it is learnt from ordinary requests: any HTTP answer means reachable, a
// failed name lookup or connection means unreachable. Until something is known it is kUnknown.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/engine.h"
#include "engine/core/event.h"
#include "engine/core/handle.h"
#include "engine/data/json.h"
#include "engine/platform/image_decoder.h"

namespace engine {

struct WebConfig {
  double connect_timeout_seconds = 10;
  double total_timeout_seconds = 30;
  size_t max_body_bytes = 8 * 1024 * 1024;
  // A transfer slower than this many bytes a second for `low_speed_seconds` is given up;
  // 0 switches the check off.
  long low_speed_bytes_per_second = 100;
  double low_speed_seconds = 15;
  int max_redirects = 5;
  // Promotion images are 320x180 banners and 128x128 icons; twice that is margin enough, and a
  // larger picture is refused before its pixels are decoded.
  ImageLimits image_limits{640, 640, 640u * 640u};
  // Reachability probe; empty: learn reachability from ordinary requests.
  std::string reachability_url;
  double reachability_timeout_seconds = 3;
  double reachability_cache_seconds = 60;
  std::string user_agent = "streetbrawl";

  // Reads the keys present in `json` over the defaults; logs keys of the wrong type.
  static WebConfig from_json(const Json& json, Logger& log);
};

struct WebResponse {
  bool ok = false;    // a 2xx answer with the whole body
  long status = 0;    // HTTP status, 0 when no answer arrived
  std::string body;   // the body as received (also for error statuses)
  std::string error;  // empty when ok; otherwise what failed, for the log
  std::string url;    // the address finally answered (after redirects)
};

struct ImageResponse {
  bool ok = false;
  long status = 0;
  Image image;
  std::string error;
  std::string url;
};

enum class Reachability { kUnknown, kReachable, kUnreachable };

using WebRequestId = uint64_t;

class WebRequestSystem : public EngineSystem {
 public:
  using TextHandler = std::function<void(const WebResponse&)>;
  using ImageHandler = std::function<void(const ImageResponse&)>;
  // Seconds on a steady clock; replaceable so that tests can age the reachability cache.
  using Now = std::function<double()>;

  explicit WebRequestSystem(WebConfig config = {}, Now now = {});
  ~WebRequestSystem() override;
  WebRequestSystem(const WebRequestSystem&) = delete;
  WebRequestSystem& operator=(const WebRequestSystem&) = delete;

  // Each returns an id for cancel(). With an owner, the handler is dropped (not called) once
  // the owner component has been destroyed, so a request cannot call into a dead component.
  WebRequestId get_text(std::string url, TextHandler on_done, const Component* owner = nullptr);
  WebRequestId get_image(std::string url, ImageHandler on_done, const Component* owner = nullptr);
  WebRequestId post(std::string url, std::string body, std::string content_type,
                    TextHandler on_done, const Component* owner = nullptr);
  // Stops a transfer; its handler is not called. Unknown or finished ids are ignored.
  void cancel(WebRequestId id);
  void cancel_all();
  size_t in_flight() const;

  // Calls the handlers of the transfers that finished. With `wait_ms` > 0 it first sleeps until
  // one has finished or the time is up: for tools and tests only, never from a frame.
  void poll(int wait_ms = 0);
  void begin_frame() override { poll(); }

  // The cached reachability; starts a probe when the cache is stale (see the file comment).
  Reachability reachability();
  bool internet_reachable() { return reachability() == Reachability::kReachable; }
  // Raised from poll(), after the handlers, when the answers change what is known.
  Event<Reachability> on_reachability_changed;

  const WebConfig& config() const { return config_; }

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
  WebConfig config_;
};

}  // namespace engine
