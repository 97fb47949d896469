/*
 * Hands out slot numbers from one atomic counter, distinct even across threads.
 */
#include "engine/core/type_slot.h"

#include <atomic>

namespace engine::detail {

size_t next_type_slot() {
  static std::atomic<size_t> next{0};
  return next++;
}

}  // namespace engine::detail
