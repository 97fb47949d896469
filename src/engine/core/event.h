#pragma once
// Class-wide events with a subscriber list, delivered synchronously in subscription order.
// A subscriber added during delivery is first called on the next invoke; one removed during
// delivery is not called again. Subscribing with an owner component drops the subscriber by
// itself once that component is destroyed, so a forgotten unsubscribe cannot dangle.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/handle.h"

namespace engine {

using SubscriptionId = uint64_t;

template <class... Args>
class Event {
 public:
  using Handler = std::function<void(Args...)>;

  SubscriptionId subscribe(Handler handler) {
    return add(std::move(handler), ComponentRefBase{}, false);
  }
  SubscriptionId subscribe(const Component& owner, Handler handler) {
    return add(std::move(handler), ComponentRefBase(&owner), true);
  }
  void unsubscribe(SubscriptionId id) {
    for (auto& s : *subs_) {
      if (s.id == id) s.removed = true;
    }
    compact();
  }
  void unsubscribe_owner(const Component& owner) {
    const ComponentRefBase ref(&owner);
    for (auto& s : *subs_) {
      if (s.owned && s.owner == ref) s.removed = true;
    }
    compact();
  }
  void invoke(Args... args) {
    // Keep the list alive even if a handler destroys the event's holder.
    auto subs = subs_;
    ++depth_;
    const size_t count = subs->size();
    for (size_t i = 0; i < count; ++i) {
      Sub& s = (*subs)[i];
      if (s.removed) continue;
      if (s.owned && !s.owner) {
        s.removed = true;
        continue;
      }
      Handler h = s.handler;  // the vector may grow while it runs
      h(args...);
    }
    --depth_;
    compact();
  }
  size_t subscriber_count() const {
    size_t n = 0;
    for (const auto& s : *subs_)
      n += (!s.removed && (!s.owned || s.owner)) ? 1 : 0;
    return n;
  }
  void clear() {
    for (auto& s : *subs_)
      s.removed = true;
    compact();
  }

 private:
  struct Sub {
    SubscriptionId id;
    Handler handler;
    ComponentRefBase owner;
    bool owned;
    bool removed = false;
  };
  SubscriptionId add(Handler handler, ComponentRefBase owner, bool owned) {
    const SubscriptionId id = next_id_++;
    subs_->push_back(Sub{id, std::move(handler), owner, owned});
    return id;
  }
  void compact() {
    if (depth_ == 0) std::erase_if(*subs_, [](const Sub& s) { return s.removed; });
  }
  std::shared_ptr<std::vector<Sub>> subs_ = std::make_shared<std::vector<Sub>>();
  SubscriptionId next_id_ = 1;
  int depth_ = 0;
};

}  // namespace engine
