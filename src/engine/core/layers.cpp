/*
 * Maps layer numbers to names and back, and builds bit masks from names.
 */
#include "engine/core/layers.h"

namespace engine {

LayerTable::LayerTable() {
  names_[0] = "Default";
}

int LayerTable::layer_by_name(std::string_view name) const {
  if (name.empty()) return -1;
  // With duplicate names the lowest layer wins.
  for (int i = 0; i < kCount; ++i) {
    if (names_[i] == name) return i;
  }
  return -1;
}

const std::string& LayerTable::name_of(int layer) const {
  static const std::string none;
  return layer >= 0 && layer < kCount ? names_[layer] : none;
}

void LayerTable::set_name(int layer, std::string name) {
  if (layer >= 0 && layer < kCount) names_[layer] = std::move(name);
}

LayerMask LayerTable::mask(std::initializer_list<std::string_view> names) const {
  LayerMask m;
  // An unknown name looks up as -1, which LayerMask::of() turns into no bits.
  for (auto n : names)
    m = m | LayerMask::of(layer_by_name(n));
  return m;
}

}  // namespace engine
