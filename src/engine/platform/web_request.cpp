/*
 * Runs HTTP transfers on one worker thread and delivers their results on the main loop. Each
 * request becomes a heap-allocated Transfer that start() configures and puts on to_start;
 * run_worker() drives it through curl, and finish() collects its facts before it goes onto the
 * finished list. poll() takes that list and complete() builds the response and calls the handler.
 * The set of outstanding ids, kept by the main loop alone, decides whether a result is still
 * wanted, while a mutex guards the lists that both threads use. Reachability is worked out from
 * the same results.
 */
#include "engine/platform/web_request.h"

#include <curl/curl.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <limits>
#include <mutex>
#include <nlohmann/json.hpp>
#include <span>
#include <thread>
#include <unordered_map>
#include <unordered_set>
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
  // The static initialiser runs curl_global_init a single time, however many systems are created;
  // its result is kept, so each later system logs the failure again.
  static const bool done = [] { return curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK; }();
  if (!done) Logger::current().error("web: libcurl failed to initialise; requests will fail");
}

// The lower bound matters because curl reads a timeout of 0 as its default or as no limit: 0
// becomes 1 ms, and 3 seconds become 3000. The upper bound, one day, is 86400000 ms and still fits
// a 32-bit long.
long to_millis(double seconds) {
  return static_cast<long>(std::clamp(seconds, 0.001, 86400.0) * 1000.0);
}

// Loopback never goes through a proxy, whatever the environment says: the local promotion
// server and the tests live there.
std::string no_proxy_list() {
  std::string list = "localhost,127.0.0.1,::1";
  for (const char* name : {"no_proxy", "NO_PROXY"}) {
    // The first variable that is set and not empty wins, the lower-case name being tried first;
    // the loopback names are appended to its value.
    if (const char* v = std::getenv(name); v && *v) return std::string(v) + "," + list;
  }
  return list;
}

// Timeouts and broken transfers are left out, so a slow server alone does not count as being
// offline.
bool is_no_route(CURLcode code) {
  return code == CURLE_COULDNT_RESOLVE_HOST || code == CURLE_COULDNT_CONNECT;
}

}  // namespace

// The transfers run on a worker thread that owns the curl pool: connecting, reading,
// undoing gzip and decoding images all happen there, so no frame waits for any of it. The
// main loop hands new transfers and cancellations over through queues and takes the finished
// ones back in poll(), where their handlers run. Handlers, and the objects they hold, are only
// ever touched (called or destroyed) on the main loop.
struct WebRequestSystem::Impl {
  enum class Kind { kText, kImage, kProbe };

  // Owned by one pointer that moves from to_start to running to finished. The object itself must
  // stay at its address, because curl keeps raw pointers to it and to its error buffer.
  struct Transfer {
    WebRequestId id = 0;
    Kind kind = Kind::kText;
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    TextHandler on_text;
    ImageHandler on_image;
    ComponentRefBase owner;
    // Tells a request made without an owner from one whose owner has since been destroyed; `owner`
    // tests false in the second case.
    bool owned = false;
    std::string url;
    std::string method = "GET";
    std::string body;
    // curl does not copy the post data, so this must stay unchanged until the transfer is over.
    std::string post_body;
    size_t max_body = 0;
    bool oversized = false;
    CURLcode result = CURLE_OK;
    std::string start_error;  // set when the transfer could not even be started
    char error_buffer[CURL_ERROR_SIZE] = {};
    // Filled on the worker once the transfer is over.
    long status = 0;
    std::string effective_url;
    ImageLimits image_limits;
    DecodedImage decoded;  // images with a 2xx answer

    // The easy handle goes first because it still refers to the header list. By then it must have
    // been removed from the multi handle.
    ~Transfer() {
      if (easy) curl_easy_cleanup(easy);
      if (headers) curl_slist_free_all(headers);
    }
  };
  using TransferPtr = std::unique_ptr<Transfer>;

  Impl(const WebConfig& c, Now n) : config(c), now(std::move(n)) {
    init_curl_once();
    multi = curl_multi_init();
    if (!multi) {
      // Without a pool there is no worker, but start() still accepts requests and poll() delivers
      // their errors.
      Logger::current().error("web: could not create a transfer pool; requests will fail");
      return;
    }
    worker = std::thread([this] { run_worker(); });
  }
  ~Impl() {
    if (worker.joinable()) {
      {
        const std::lock_guard<std::mutex> guard(mutex);
        stopping = true;
      }
      // Ends the worker's sleep in curl_multi_poll, which could otherwise delay the join by up to
      // a second.
      curl_multi_wakeup(multi);
      worker.join();
    }
    // The worker has gone: what it still held comes back here to be destroyed.
    for (auto& [id, t] : running) {
      // curl wants every easy handle removed before the pool is cleaned up. Touching `running`
      // here is sound only because the worker has been joined.
      if (t->easy) curl_multi_remove_handle(multi, t->easy);
    }
    running.clear();
    if (multi) curl_multi_cleanup(multi);
  }

  static size_t on_write(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    const size_t n = size * count;
    // Counts the bytes after curl has undone any compression, so a small gzip answer that expands
    // too far is stopped as well. With a cap of 65536 and 60000 bytes stored, a chunk of 16000 is
    // refused and the body stays at 60000; reaching the cap exactly is accepted.
    if (t->body.size() + n > t->max_body) {
      t->oversized = true;
      return 0;  // makes curl stop with a write error
    }
    t->body.append(data, n);
    return n;
  }

  // --- Main loop ---------------------------------------------------------------------------

  WebRequestId start(TransferPtr t) {
    t->id = next_id++;
    // Copied now, because once the transfer has been pushed the worker may already be using it and
    // `t` is empty.
    const WebRequestId id = t->id;
    t->image_limits = config.image_limits;
    outstanding.insert(id);
    if (!multi) {
      t->start_error = "no transfer pool";
    } else if (!(t->easy = curl_easy_init())) {
      t->start_error = "could not create a transfer";
    } else {
      // Must be finished before the transfer is queued: from then on the easy handle belongs to
      // the worker.
      configure(*t);
    }
    {
      // Reported on the next poll, so that a handler never runs inside the call that started
      // it; a transfer that could not be set up goes straight to the finished list.
      const std::lock_guard<std::mutex> guard(mutex);
      (t->start_error.empty() ? to_start : finished).push_back(std::move(t));
    }
    if (multi) curl_multi_wakeup(multi);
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
    // Keeps curl from using signals for its timeouts, which is not sound in a program with several
    // threads.
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, to_millis(connect));
    curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, to_millis(total));
    curl_easy_setopt(e, CURLOPT_LOW_SPEED_LIMIT, config.low_speed_bytes_per_second);
    // Rounds to whole seconds and never below 1, since 0 would switch the check off: 15 stays 15,
    // while 0.3 rounds to 0 and is raised to 1.
    curl_easy_setopt(e, CURLOPT_LOW_SPEED_TIME,
                     std::max(1L, static_cast<long>(config.low_speed_seconds + 0.5)));
    // Lets curl refuse early when the server announces a larger size; on_write() covers answers
    // that give no size or expand while being decoded.
    curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(t.max_body));
    curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
    // curl takes -1 as unlimited, so negative settings become 0, which allows no redirect at all.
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
      // curl borrows this list too; ~Transfer() frees it.
      curl_easy_setopt(e, CURLOPT_HTTPHEADER, t.headers);
    }
  }

  void poll(int wait_ms) {
    std::vector<TransferPtr> batch;
    {
      std::unique_lock<std::mutex> lock(mutex);
      // Sleeps only when a result can still come: nothing is ready yet, but some request is
      // outstanding.
      if (wait_ms > 0 && finished.empty() && !outstanding.empty()) {
        results_ready.wait_for(lock, std::chrono::milliseconds(wait_ms),
                               [&] { return !finished.empty(); });
      }
      // Taking the whole list lets the handlers run without the mutex, which start() and cancel()
      // lock again when a handler calls them. The transfers, with their handlers, are destroyed
      // here on the main loop when `batch` goes out of scope.
      batch.swap(finished);
    }
    // Handlers may start or cancel requests: a cancelled one (also later in this batch) has
    // left `outstanding` and is dropped unheard.
    for (auto& t : batch) {
      if (outstanding.erase(t->id) > 0) complete(*t);
    }
  }

  WebResponse make_response(Transfer& t) {
    WebResponse r;
    r.url = t.effective_url.empty() ? t.url : t.effective_url;
    r.body = std::move(t.body);
    // A transfer that never started says nothing about the network, so this returns before
    // learn_reachability().
    if (!t.start_error.empty()) {
      r.error = t.method + " " + t.url + ": " + t.start_error;
      return r;
    }
    r.status = t.status;
    learn_reachability(t, r.status);
    // Tested before the general curl error, because a refusal by on_write() shows up there as a
    // mere write error that would hide the real cause.
    if (t.oversized || t.result == CURLE_FILESIZE_EXCEEDED) {
      r.error = "larger than " + std::to_string(t.max_body) + " bytes";
    } else if (t.result != CURLE_OK) {
      // curl's buffer holds the more detailed message but may be empty; the fixed text for the
      // code is the fallback.
      r.error = t.error_buffer[0] ? t.error_buffer : curl_easy_strerror(t.result);
    } else if (r.status < 200 || r.status > 299) {
      r.error = "HTTP " + std::to_string(r.status);
    } else {
      r.ok = true;
    }
    if (!r.ok) r.error = t.method + " " + t.url + ": " + r.error;
    return r;
  }

  // Any HTTP status proves a connection, even a 500 or an answer cut off later. A probe without a
  // status means unreachable; an ordinary request does so only when no probe address is set and
  // the lookup or connection failed. In other cases, such as an ordinary request timing out
  // without an answer, the old state stands.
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
    // Renewed even when the state stays the same, so ordinary answers also put off the next probe.
    reachability_time = now();
  }

  void complete(Transfer& t) {
    if (t.kind == Kind::kProbe) probe_in_flight = false;
    // Built before the owner check, so a request whose owner has gone still updates reachability.
    WebResponse r = make_response(t);
    if (t.owned && !t.owner) return;
    if (t.kind == Kind::kText) {
      if (t.on_text) t.on_text(r);
    } else if (t.kind == Kind::kImage) {
      ImageResponse out;
      out.status = r.status;
      out.url = r.url;
      if (!r.ok) {
        out.error = std::move(r.error);
      } else if (t.decoded.ok()) {
        out.ok = true;
        out.image = std::move(t.decoded.image);
      } else {
        // The HTTP exchange succeeded but the picture did not decode: `status` stays 2xx while
        // `ok` is false.
        out.error = "GET " + t.url + ": " + t.decoded.error;
      }
      if (t.on_image) t.on_image(out);
    }
  }

  // Erasing the id is what silences the handler, at once; the queued id merely lets the worker
  // stop the transfer. If that has finished in the meantime, the worker finds nothing to stop and
  // poll() drops the result.
  bool cancel(WebRequestId id) {
    if (outstanding.erase(id) == 0) return false;
    {
      const std::lock_guard<std::mutex> guard(mutex);
      to_cancel.push_back(id);
    }
    if (multi) curl_multi_wakeup(multi);
    return true;
  }

  // Never waits: a stale state is returned as it is while a probe runs, and a later poll() brings
  // the new one. With a cache time of 60, a state learnt at second 100 is still fresh at 159 and
  // triggers a probe at 160.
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

  // --- Worker ------------------------------------------------------------------------------

  void run_worker() {
    for (;;) {
      std::vector<TransferPtr> starting;
      std::vector<WebRequestId> cancelling;
      {
        const std::lock_guard<std::mutex> guard(mutex);
        if (stopping) return;
        // Both lists are taken under one lock and starts are handled first, so a request cancelled
        // right after its start is already in `running` when its cancellation is looked up.
        starting.swap(to_start);
        cancelling.swap(to_cancel);
      }
      std::vector<TransferPtr> done;
      for (auto& t : starting) {
        if (curl_multi_add_handle(multi, t->easy) != CURLM_OK) {
          // Travels the same way as a finished transfer, so the handler hears of it through
          // poll().
          t->start_error = "could not start";
          done.push_back(std::move(t));
        } else {
          running.emplace(t->id, std::move(t));
        }
      }
      for (WebRequestId id : cancelling) {
        // Handed back unheard: the main loop has forgotten the id and destroys the transfer.
        if (auto it = running.find(id); it != running.end()) {
          curl_multi_remove_handle(multi, it->second->easy);
          done.push_back(std::move(it->second));
          running.erase(it);
        }
      }
      int still_running = 0;
      curl_multi_perform(multi, &still_running);
      int left = 0;
      while (CURLMsg* msg = curl_multi_info_read(multi, &left)) {
        if (msg->msg != CURLMSG_DONE) continue;
        Transfer* raw = nullptr;
        curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, &raw);
        if (!raw) continue;
        // Copied before the handle is removed, because removal invalidates `msg`.
        raw->result = msg->data.result;
        curl_multi_remove_handle(multi, msg->easy_handle);
        auto it = running.find(raw->id);
        if (it == running.end()) continue;
        // Must come before the transfer is handed over, as the main loop reads these fields
        // without a lock once it has taken it.
        finish(*it->second);
        done.push_back(std::move(it->second));
        running.erase(it);
      }
      if (!done.empty()) {
        {
          const std::lock_guard<std::mutex> guard(mutex);
          for (auto& t : done)
            finished.push_back(std::move(t));
        }
        results_ready.notify_all();
      }
      // Sleeps until the network has something, a wake-up from the main loop, or curl's own
      // timers are due.
      curl_multi_poll(multi, nullptr, 0, 1000, nullptr);
    }
  }

  // The answer's facts, and the image decoded here rather than on the main loop.
  static void finish(Transfer& t) {
    curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &t.status);
    if (char* effective = nullptr;
        curl_easy_getinfo(t.easy, CURLINFO_EFFECTIVE_URL, &effective) == CURLE_OK && effective) {
      // curl owns the string behind the pointer and frees it with the handle, hence the copy.
      t.effective_url = effective;
    }
    const bool whole_answer = t.result == CURLE_OK && !t.oversized;
    // Error pages and partial answers are not decoded; complete() reports the HTTP or transfer
    // error for them instead.
    if (t.kind == Kind::kImage && whole_answer && t.status >= 200 && t.status <= 299) {
      t.decoded =
          decode_image(std::span(reinterpret_cast<const uint8_t*>(t.body.data()), t.body.size()),
                       t.image_limits);
      // An ImageResponse carries no body, so the encoded bytes are released as soon as the pixels
      // exist.
      t.body.clear();
      t.body.shrink_to_fit();
    }
  }

  const WebConfig config;
  Now now;
  const std::string no_proxy = no_proxy_list();
  // Driven by the worker alone while it runs; the main loop calls just curl_multi_wakeup on it,
  // which libcurl allows from any thread.
  CURLM* multi = nullptr;
  // Main loop only.
  WebRequestId next_id = 1;
  std::unordered_set<WebRequestId> outstanding;  // started, neither delivered nor cancelled
  Reachability reachability = Reachability::kUnknown;
  double reachability_time = 0;
  bool probe_in_flight = false;
  // Shared, under `mutex`.
  std::mutex mutex;
  std::condition_variable results_ready;
  std::vector<TransferPtr> to_start;
  std::vector<WebRequestId> to_cancel;
  std::vector<TransferPtr> finished;
  bool stopping = false;
  // Worker only (and the destructor once the worker has stopped).
  std::unordered_map<WebRequestId, TransferPtr> running;
  std::thread worker;
};

// Impl copies the configuration before config_ takes it by move. This relies on impl_ being
// declared ahead of config_ in the class, since members are initialised in that order.
WebRequestSystem::WebRequestSystem(WebConfig config, Now now)
    : impl_(std::make_unique<Impl>(config, now ? std::move(now) : Now(&steady_seconds))),
      config_(std::move(config)) {}

// Defined here because destroying impl_ needs the complete Impl type, which the header only
// declares.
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
  // curl_slist_append copies the text, so the temporary string may go.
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
  // Works on a copy, because each cancel() erases from the set being walked.
  const std::vector<WebRequestId> ids(impl_->outstanding.begin(), impl_->outstanding.end());
  for (WebRequestId id : ids)
    impl_->cancel(id);
}

size_t WebRequestSystem::in_flight() const {
  // Also counts finished transfers that poll() has not delivered yet, and reachability probes.
  return impl_->outstanding.size();
}

void WebRequestSystem::poll(int wait_ms) {
  // Compared across the whole batch, so one poll raises at most one event, and none if the state
  // ends where it began.
  const Reachability before = impl_->reachability;
  impl_->poll(wait_ms);
  if (impl_->reachability != before) on_reachability_changed.invoke(impl_->reachability);
}

Reachability WebRequestSystem::reachability() {
  return impl_->query_reachability();
}

// Values are stored as read; to_millis() and configure() bound the timeouts and the redirect count
// when they are used.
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
