#pragma once
// A platform share that does what the test says: it takes the share or the player backs out,
// and it counts how often it was asked.

#include "engine/core/engine.h"
#include "engine/platform/share_service.h"

namespace testing_support {

class ScriptedShare final : public engine::ShareService, public engine::EngineSystem {
 public:
  bool succeeds = true;
  int asked = 0;

 protected:
  engine::ShareOutcome deliver(const engine::ShareRequest& request) override {
    ++asked;
    engine::ShareOutcome out;
    out.ok = succeeds;
    out.request = request;
    if (!succeeds) out.error = "the player backed out";
    return out;
  }
};

}  // namespace testing_support
