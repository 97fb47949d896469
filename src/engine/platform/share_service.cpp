/*
 * Passes a request to the platform's deliver(), stores and logs the outcome with that request
 * attached, then raises on_shared.
 */
#include "engine/platform/share_service.h"

#include "engine/core/log.h"

namespace engine {

bool ShareService::share(const ShareRequest& request) {
  last_ = deliver(request);
  last_.request = request;
  if (last_.ok) {
    Logger::current().info("share: \"" + request.title + "\" shared");
  } else {
    Logger::current().warning("share: \"" + request.title + "\" not shared: " + last_.error);
  }
  on_shared.invoke(last_);
  return last_.ok;
}

}  // namespace engine
