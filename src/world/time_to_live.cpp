/*
 * Schedules DestroyGO at start, a negative LifeTime counting as zero. The name given to invoke
 * matches the one bind registers.
 */
#include "world/time_to_live.h"

#include <algorithm>

#include "engine/core/engine.h"

namespace game {

void TimeToLive::bind(engine::TypeBuilder<TimeToLive>& type) {
  type.field("LifeTime", &TimeToLive::LifeTime, "game seconds until the object is removed")
      .operation("DestroyGO", &TimeToLive::DestroyGO);
}

void TimeToLive::start() {
  invoke("DestroyGO", std::max(0.0f, LifeTime));
}

void TimeToLive::DestroyGO() {
  engine().destroy(object());
}

}  // namespace game
