#pragma once
// component_cast<T>(c): the component as a T (a component type or an interface), or nullptr;
// what dynamic_cast gives, without its cost on every lookup. Whether a registered component
// type is a T, and where the T sits inside it, is a fact of the type: the first lookup of each
// (type, T) pair asks dynamic_cast and the answer is kept. Components of unregistered types
// always ask dynamic_cast. The kept answer is read inline: lookups run by the thousand a frame.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/component.h"

namespace engine {

namespace detail {
inline constexpr std::ptrdiff_t kCastUnknown = PTRDIFF_MIN;
inline constexpr std::ptrdiff_t kCastNotA = PTRDIFF_MAX;
// Per target type T, indexed by registered type: kCastUnknown, kCastNotA, or the T's offset in
// bytes. Constant-initialised, so reading it needs no guard.
template <class T>
inline std::vector<std::ptrdiff_t> cast_offsets;

// The first lookup of a (type, T) pair, and every lookup of an unregistered type.
template <class T>
T* first_component_cast(Component* c) {
  T* t = dynamic_cast<T*>(c);
  const uint32_t type = c->type_index();
  if (type == 0) return t;
  std::vector<std::ptrdiff_t>& offsets = cast_offsets<T>;
  if (offsets.size() <= type) offsets.resize(type + 1, kCastUnknown);
  offsets[type] = t ? reinterpret_cast<char*>(t) - reinterpret_cast<char*>(c) : kCastNotA;
  return t;
}
}  // namespace detail

template <class T>
inline T* component_cast(Component* c) {
  const uint32_t type = c->type_index();
  const std::vector<std::ptrdiff_t>& offsets = detail::cast_offsets<T>;
  if (type != 0 && type < offsets.size()) {
    const std::ptrdiff_t offset = offsets[type];
    if (offset == detail::kCastNotA) return nullptr;
    if (offset != detail::kCastUnknown) {
      return reinterpret_cast<T*>(reinterpret_cast<char*>(c) + offset);
    }
  }
  return detail::first_component_cast<T>(c);
}

}  // namespace engine
