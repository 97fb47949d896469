#pragma once

namespace engine {
class TypeRegistry;
}

namespace game {

// The banner manager, the promotion download, its displays, the outbound links and the
// analytics events.
void register_promo_types(engine::TypeRegistry& registry);

}  // namespace game
