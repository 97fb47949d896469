/*
 * Asks the engine once, at start, to remove the object after the set delay, negative delays
 * counting as zero.
 */
#include "world/destroy_after.h"

#include "engine/core/engine.h"

namespace game {

void destroy_after::bind(engine::TypeBuilder<destroy_after>& type) {
  type.field("seconds", &destroy_after::seconds, "game seconds until the object is removed");
}

void destroy_after::start() {
  engine().destroy(object(), std::max(0.0f, seconds));
}

}  // namespace game
