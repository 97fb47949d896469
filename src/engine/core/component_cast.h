#pragma once
// component_cast<T>(c): the component as a T (a component type or an interface), or nullptr;
// what dynamic_cast gives, without its cost on every lookup. Whether a registered component
// type is a T, and where the T sits inside it, is a fact of the type: the first lookup of each
// (type, T) pair asks dynamic_cast and the answer is kept. Components of unregistered types
// always ask dynamic_cast.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/component.h"

namespace engine {

namespace detail {
// Per target type T, indexed by registered type: kUnknown, kNotA, or the T's offset in bytes.
template <class T>
std::vector<std::ptrdiff_t>& cast_offsets() {
  static std::vector<std::ptrdiff_t> offsets;
  return offsets;
}
inline constexpr std::ptrdiff_t kCastUnknown = PTRDIFF_MIN;
inline constexpr std::ptrdiff_t kCastNotA = PTRDIFF_MAX;
}  // namespace detail

template <class T>
T* component_cast(Component* c) {
  const uint32_t type = c->type_index();
  if (type == 0) return dynamic_cast<T*>(c);
  std::vector<std::ptrdiff_t>& offsets = detail::cast_offsets<T>();
  if (offsets.size() <= type) offsets.resize(type + 1, detail::kCastUnknown);
  std::ptrdiff_t& offset = offsets[type];
  if (offset == detail::kCastUnknown) {
    T* t = dynamic_cast<T*>(c);
    offset = t ? reinterpret_cast<char*>(t) - reinterpret_cast<char*>(c) : detail::kCastNotA;
    return t;
  }
  if (offset == detail::kCastNotA) return nullptr;
  return reinterpret_cast<T*>(reinterpret_cast<char*>(c) + offset);
}

}  // namespace engine
