#pragma once
// Driving web requests to completion in tests: poll (sleeping on the network, never spinning)
// until a condition holds or a generous bound passes, so a broken test fails instead of hanging.

#include <chrono>
#include <functional>

#include "engine/platform/web_request.h"

namespace online_test {

// Short limits, so that every failure case ends in a second or two.
engine::WebConfig test_web_config();

// True once `done` holds; false if `bound_seconds` passed first.
bool poll_until(engine::WebRequestSystem& web, const std::function<bool()>& done,
                double bound_seconds = 10);

}  // namespace online_test
