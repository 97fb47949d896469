#pragma once
// The desktop's share: the message goes to the system clipboard through SDL, ready to paste
// wherever the player wants it. SDL's video subsystem must be running (the window layer starts
// it); without it, as in headless runs, the share fails with a logged reason.

#include "engine/core/engine.h"
#include "engine/platform/share_service.h"

namespace engine {

class ClipboardShare final : public ShareService, public EngineSystem {
 public:
  static constexpr const char* kConfirmation = "Copied to the clipboard";

 protected:
  ShareOutcome deliver(const ShareRequest& request) override;
};

}  // namespace engine
