/*
 * Supplies short web limits and a bounded wait, so tests can run asynchronous requests to their
 * end on their own thread.
 */
#include "engine/online/online_test_util.h"

#include <thread>

namespace online_test {

engine::WebConfig test_web_config() {
  engine::WebConfig c;
  c.connect_timeout_seconds = 1;
  c.total_timeout_seconds = 1.5;
  c.max_body_bytes = 64 * 1024;
  c.low_speed_bytes_per_second = 1000;
  c.low_speed_seconds = 1;
  c.max_redirects = 3;
  c.reachability_timeout_seconds = 1;
  return c;
}

bool poll_until(engine::WebRequestSystem& web, const std::function<bool()>& done,
                double bound_seconds) {
  const auto deadline = std::chrono::steady_clock::now() +
                        std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                            std::chrono::duration<double>(bound_seconds));
  // The condition is checked before the deadline, so one that already holds succeeds whatever the
  // bound.
  while (!done()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    // With no request in flight there is no network activity to wait on, so a short sleep keeps
    // the loop from spinning.
    if (web.in_flight() == 0) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    web.poll(20);
  }
  return true;
}

}  // namespace online_test
