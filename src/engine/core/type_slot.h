#pragma once
// type_slot<T>(): a small number per C++ type (0, 1, 2... in the order the types are first
// asked about), the same in every engine: where the type's entry sits in an engine's per-type
// tables (its systems and class-wide state), so that looking one up is an index, not a search.

#include <cstddef>

namespace engine {

namespace detail {
size_t next_type_slot();
}  // namespace detail

template <class T>
size_t type_slot() {
  static const size_t slot = detail::next_type_slot();
  return slot;
}

}  // namespace engine
