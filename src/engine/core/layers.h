#pragma once
// Named layers (32 of them) and masks of layers. The names come from assets/config/physics.json.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

struct LayerMask {
  uint32_t bits = 0;

  constexpr bool contains(int layer) const {
    return layer >= 0 && layer < 32 && (bits & (1u << layer)) != 0;
  }
  static constexpr LayerMask of(int layer) {
    return LayerMask{layer >= 0 && layer < 32 ? (1u << layer) : 0u};
  }
  static constexpr LayerMask everything() { return LayerMask{0xFFFFFFFFu}; }
  constexpr LayerMask operator|(LayerMask o) const { return LayerMask{bits | o.bits}; }
  constexpr bool operator==(const LayerMask&) const = default;
};

class LayerTable {
 public:
  static constexpr int kCount = 32;

  LayerTable();
  // -1 for a name that is not a layer.
  int layer_by_name(std::string_view name) const;
  const std::string& name_of(int layer) const;
  void set_name(int layer, std::string name);
  // A mask of the named layers; unknown names are left out.
  LayerMask mask(std::initializer_list<std::string_view> names) const;

 private:
  std::array<std::string, kCount> names_;
};

}  // namespace engine
