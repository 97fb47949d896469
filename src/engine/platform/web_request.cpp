#include "engine/platform/web_request.h"

#include <curl/curl.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <limits>
#include <nlohmann/json.hpp>
#include <unordered_map>
#include <vector>

#include "engine/core/component.h"
#include "engine/platform/online_config.h"

namespace engine {

namespace {

// The body cap of a reachability probe: only the fact of an answer matters.
constexpr size_t kProbeBodyBytes = 64 * 1024;

double steady_seconds() {
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}

void init_curl_once() {
  static const bool done = [] { return curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK; }();
  if (!done) Logger::current().error("web: libcurl failed to initialise; requests will fail");
}

long to_millis(double seconds) {
  return static_cast<long>(std::clamp(seconds, 0.001, 86400.0) * 1000.0);
}

// Loopback never goes through a proxy, whatever the environment says: the local promotion
// server and the tests live there.
std::string no_proxy_list() {
  std::string list = "localhost,127.0.0.1,::1";
  for (const char* name : {"no_proxy", "NO_PROXY"}) {
    if (const char* v = std::getenv(name); v && *v) return std::string(v) + "," + list;
  }
  return list;
}

bool is_no_route(CURLcode code) {
  return code == CURLE_COULDNT_RESOLVE_HOST || code == CURLE_COULDNT_CONNECT;
}

}  // namespace

struct WebRequestSystem::Impl {
  enum class Kind { kText, kImage, kProbe };

  struct Transfer {
    WebRequestId id = 0;
    Kind kind = Kind::kText;
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    TextHandler on_text;
    ImageHandler on_image;
    ComponentRefBase owner;
    bool owned = false;
    bool cancelled = false;
    std::string url;
    std::string method = "GET";
    std::string body;
    std::string post_body;
    size_t max_body = 0;
    bool oversized = false;
    CURLcode result = CURLE_OK;
    std::string start_error;  // set when the transfer could not even be started
    char error_buffer[CURL_ERROR_SIZE] = {};

    ~Transfer() {
      if (easy) curl_easy_cleanup(easy);
      if (headers) curl_slist_free_all(headers);
    }
  };

  Impl(const WebConfig& c, Now n) : config(c), now(std::move(n)) {
    init_curl_once();
    multi = curl_multi_init();
    if (!multi)
      Logger::current().error("web: could not create a transfer pool; requests will fail");
  }
  ~Impl() {
    for (auto& [id, t] : transfers) {
      if (multi && t->easy) curl_multi_remove_handle(multi, t->easy);
    }
    transfers.clear();
    if (multi) curl_multi_cleanup(multi);
  }

  static size_t on_write(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    const size_t n = size * count;
    if (t->body.size() + n > t->max_body) {
      t->oversized = true;
      return 0;  // makes curl stop with a write error
    }
    t->body.append(data, n);
    return n;
  }

  WebRequestId start(std::unique_ptr<Transfer> t) {
    t->id = next_id++;
    const WebRequestId id = t->id;
    if (!multi) {
      t->start_error = "no transfer pool";
    } else if (!(t->easy = curl_easy_init())) {
      t->start_error = "could not create a transfer";
    } else {
      configure(*t);
      if (curl_multi_add_handle(multi, t->easy) != CURLM_OK) t->start_error = "could not start";
    }
    if (!t->start_error.empty()) {
      if (t->easy) {
        curl_easy_cleanup(t->easy);
        t->easy = nullptr;
      }
      // Reported on the next poll, so that a handler never runs inside the call that started it.
      failed_at_start.push_back(std::move(t));
    } else {
      transfers.emplace(id, std::move(t));
    }
    return id;
  }

  void configure(Transfer& t) {
    CURL* e = t.easy;
    const bool probe = t.kind == Kind::kProbe;
    const double connect =
        probe ? config.reachability_timeout_seconds : config.connect_timeout_seconds;
    const double total = probe ? config.reachability_timeout_seconds : config.total_timeout_seconds;
    t.max_body = probe ? kProbeBodyBytes : config.max_body_bytes;
    curl_easy_setopt(e, CURLOPT_URL, t.url.c_str());
    curl_easy_setopt(e, CURLOPT_PRIVATE, &t);
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &Impl::on_write);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, &t);
    curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t.error_buffer);
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, to_millis(connect));
    curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, to_millis(total));
    curl_easy_setopt(e, CURLOPT_LOW_SPEED_LIMIT, config.low_speed_bytes_per_second);
    curl_easy_setopt(e, CURLOPT_LOW_SPEED_TIME,
                     std::max(1L, static_cast<long>(config.low_speed_seconds + 0.5)));
    curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(t.max_body));
    curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(e, CURLOPT_MAXREDIRS, static_cast<long>(std::max(0, config.max_redirects)));
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(e, CURLOPT_USERAGENT, config.user_agent.c_str());
    curl_easy_setopt(e, CURLOPT_ACCEPT_ENCODING, "");  // every encoding curl can undo
    curl_easy_setopt(e, CURLOPT_NOPROXY, no_proxy.c_str());
    if (t.method == "POST") {
      curl_easy_setopt(e, CURLOPT_POST, 1L);
      curl_easy_setopt(e, CURLOPT_POSTFIELDS, t.post_body.data());
      curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(t.post_body.size()));
      curl_easy_setopt(e, CURLOPT_HTTPHEADER, t.headers);
    }
  }

  void poll(int wait_ms) {
    if (multi) {
      if (wait_ms > 0 && !transfers.empty()) curl_multi_poll(multi, nullptr, 0, wait_ms, nullptr);
      int running = 0;
      curl_multi_perform(multi, &running);
      int left = 0;
      while (CURLMsg* msg = curl_multi_info_read(multi, &left)) {
        if (msg->msg != CURLMSG_DONE) continue;
        Transfer* raw = nullptr;
        curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, &raw);
        if (!raw) continue;
        raw->result = msg->data.result;
        curl_multi_remove_handle(multi, msg->easy_handle);
        auto it = transfers.find(raw->id);
        if (it == transfers.end()) continue;
        finished.push_back(std::move(it->second));
        transfers.erase(it);
      }
    }
    for (auto& t : failed_at_start)
      finished.push_back(std::move(t));
    failed_at_start.clear();
    deliver_finished();
  }

  void deliver_finished() {
    // Handlers may start or cancel requests; they see a consistent pool because every
    // finished transfer has left it already.
    std::vector<std::unique_ptr<Transfer>> batch;
    batch.swap(finished);
    delivering = &batch;
    for (auto& t : batch) {
      if (!t->cancelled) complete(*t);
    }
    delivering = nullptr;
  }

  WebResponse make_response(Transfer& t) {
    WebResponse r;
    r.url = t.url;
    r.body = std::move(t.body);
    if (!t.start_error.empty()) {
      r.error = t.method + " " + t.url + ": " + t.start_error;
      return r;
    }
    curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &r.status);
    if (char* effective = nullptr;
        curl_easy_getinfo(t.easy, CURLINFO_EFFECTIVE_URL, &effective) == CURLE_OK && effective) {
      r.url = effective;
    }
    learn_reachability(t, r.status);
    if (t.oversized || t.result == CURLE_FILESIZE_EXCEEDED) {
      r.error = "larger than " + std::to_string(t.max_body) + " bytes";
    } else if (t.result != CURLE_OK) {
      r.error = t.error_buffer[0] ? t.error_buffer : curl_easy_strerror(t.result);
    } else if (r.status < 200 || r.status > 299) {
      r.error = "HTTP " + std::to_string(r.status);
    } else {
      r.ok = true;
    }
    if (!r.ok) r.error = t.method + " " + t.url + ": " + r.error;
    return r;
  }

  void learn_reachability(const Transfer& t, long status) {
    if (status > 0) {
      set_reachability(Reachability::kReachable);
    } else if (t.kind == Kind::kProbe ||
               (config.reachability_url.empty() && is_no_route(t.result))) {
      set_reachability(Reachability::kUnreachable);
    }
  }

  void set_reachability(Reachability r) {
    reachability = r;
    reachability_time = now();
  }

  void complete(Transfer& t) {
    if (t.kind == Kind::kProbe) probe_in_flight = false;
    WebResponse r = make_response(t);
    if (t.owned && !t.owner) return;
    if (t.kind == Kind::kText) {
      if (t.on_text) t.on_text(r);
    } else if (t.kind == Kind::kImage) {
      ImageResponse out;
      out.status = r.status;
      out.url = r.url;
      if (r.ok) {
        DecodedImage decoded =
            decode_image(std::span(reinterpret_cast<const uint8_t*>(r.body.data()), r.body.size()),
                         config.image_limits);
        if (decoded.ok()) {
          out.ok = true;
          out.image = std::move(decoded.image);
        } else {
          out.error = "GET " + t.url + ": " + decoded.error;
        }
      } else {
        out.error = std::move(r.error);
      }
      if (t.on_image) t.on_image(out);
    }
  }

  bool cancel(WebRequestId id) {
    if (auto it = transfers.find(id); it != transfers.end()) {
      if (multi && it->second->easy) curl_multi_remove_handle(multi, it->second->easy);
      if (it->second->kind == Kind::kProbe) probe_in_flight = false;
      transfers.erase(it);
      return true;
    }
    for (auto* list : {&failed_at_start, &finished, delivering}) {
      if (!list) continue;
      for (auto& t : *list) {
        if (t && t->id == id) t->cancelled = true;
      }
    }
    return false;
  }

  Reachability query_reachability() {
    if (config.reachability_url.empty()) return reachability;
    const bool stale = reachability == Reachability::kUnknown ||
                       now() - reachability_time >= config.reachability_cache_seconds;
    if (stale && !probe_in_flight) {
      auto t = std::make_unique<Transfer>();
      t->kind = Kind::kProbe;
      t->url = config.reachability_url;
      probe_in_flight = true;
      start(std::move(t));
    }
    return reachability;
  }

  WebConfig config;
  Now now;
  std::string no_proxy = no_proxy_list();
  CURLM* multi = nullptr;
  WebRequestId next_id = 1;
  std::unordered_map<WebRequestId, std::unique_ptr<Transfer>> transfers;
  std::vector<std::unique_ptr<Transfer>> failed_at_start;
  std::vector<std::unique_ptr<Transfer>> finished;
  std::vector<std::unique_ptr<Transfer>>* delivering = nullptr;
  Reachability reachability = Reachability::kUnknown;
  double reachability_time = 0;
  bool probe_in_flight = false;
};

WebRequestSystem::WebRequestSystem(WebConfig config, Now now)
    : impl_(std::make_unique<Impl>(config, now ? std::move(now) : Now(&steady_seconds))),
      config_(std::move(config)) {}

WebRequestSystem::~WebRequestSystem() = default;

WebRequestId WebRequestSystem::get_text(std::string url, TextHandler on_done,
                                        const Component* owner) {
  auto t = std::make_unique<Impl::Transfer>();
  t->kind = Impl::Kind::kText;
  t->url = std::move(url);
  t->on_text = std::move(on_done);
  t->owned = owner != nullptr;
  t->owner = ComponentRefBase(owner);
  return impl_->start(std::move(t));
}

WebRequestId WebRequestSystem::get_image(std::string url, ImageHandler on_done,
                                         const Component* owner) {
  auto t = std::make_unique<Impl::Transfer>();
  t->kind = Impl::Kind::kImage;
  t->url = std::move(url);
  t->on_image = std::move(on_done);
  t->owned = owner != nullptr;
  t->owner = ComponentRefBase(owner);
  return impl_->start(std::move(t));
}

WebRequestId WebRequestSystem::post(std::string url, std::string body, std::string content_type,
                                    TextHandler on_done, const Component* owner) {
  auto t = std::make_unique<Impl::Transfer>();
  t->kind = Impl::Kind::kText;
  t->method = "POST";
  t->url = std::move(url);
  t->post_body = std::move(body);
  t->headers = curl_slist_append(nullptr, ("Content-Type: " + content_type).c_str());
  // No "100 continue" round trip: bodies are small and it would cost a second per post.
  t->headers = curl_slist_append(t->headers, "Expect:");
  t->on_text = std::move(on_done);
  t->owned = owner != nullptr;
  t->owner = ComponentRefBase(owner);
  return impl_->start(std::move(t));
}

void WebRequestSystem::cancel(WebRequestId id) {
  impl_->cancel(id);
}

void WebRequestSystem::cancel_all() {
  std::vector<WebRequestId> ids;
  for (const auto& [id, t] : impl_->transfers)
    ids.push_back(id);
  for (WebRequestId id : ids)
    impl_->cancel(id);
  for (auto& t : impl_->failed_at_start)
    t->cancelled = true;
}

size_t WebRequestSystem::in_flight() const {
  return impl_->transfers.size() + impl_->failed_at_start.size();
}

void WebRequestSystem::poll(int wait_ms) {
  impl_->poll(wait_ms);
}

Reachability WebRequestSystem::reachability() {
  return impl_->query_reachability();
}

WebConfig WebConfig::from_json(const Json& json, Logger& log) {
  WebConfig c;
  ConfigReader r(json, "config/web.json", log);
  r.read("connect_timeout_seconds", c.connect_timeout_seconds);
  r.read("total_timeout_seconds", c.total_timeout_seconds);
  r.read("max_body_bytes", c.max_body_bytes);
  r.read("low_speed_bytes_per_second", c.low_speed_bytes_per_second);
  r.read("low_speed_seconds", c.low_speed_seconds);
  r.read("max_redirects", c.max_redirects);
  r.read("max_image_width", c.image_limits.max_width);
  r.read("max_image_height", c.image_limits.max_height);
  r.read("max_image_pixels", c.image_limits.max_pixels);
  r.read("reachability_url", c.reachability_url);
  r.read("reachability_timeout_seconds", c.reachability_timeout_seconds);
  r.read("reachability_cache_seconds", c.reachability_cache_seconds);
  r.read("user_agent", c.user_agent);
  return c;
}

}  // namespace engine
