#pragma once
// Sharing the game: a title, a subject and a message handed to the platform. A phone build
// plugs its native share sheet in behind this interface; the desktop build copies the message
// to the clipboard (ClipboardShare). Each attempt ends in a ShareOutcome, kept as last_share()
// and raised as on_shared, so the UI can show a short confirmation.

#include <string>

#include "engine/core/event.h"

namespace engine {

struct ShareRequest {
  std::string title;
  std::string subject;
  std::string message;
};

struct ShareOutcome {
  bool ok = false;
  ShareRequest request;
  std::string confirmation;  // a short line for the player, e.g. "Copied to the clipboard"
  std::string error;         // why it failed, for the log
};

class ShareService {
 public:
  virtual ~ShareService() = default;
  // Returns whether the platform took the share.
  bool share(const ShareRequest& request);

  // The outcome of the most recent share; ok is false before the first one.
  const ShareOutcome& last_share() const { return last_; }
  Event<const ShareOutcome&> on_shared;

 protected:
  // The platform's part: hand the request over and say how it went.
  virtual ShareOutcome deliver(const ShareRequest& request) = 0;

 private:
  ShareOutcome last_;
};

}  // namespace engine
