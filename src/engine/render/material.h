#pragma once
// What a renderer's surface looks like: a colour, an optional texture with offset and scale
// (scrolling textures move the offset), and named float parameters that effect scripts read and
// write. The renderer understands "emission" (0..1: the colour glows regardless of light);
// other names are kept for the game's own effects.
//
// Textures: a path under assets/ ("textures/poster.png"), or a generated pattern by name:
// "generated:checker", "generated:bricks", "generated:asphalt", "generated:planks",
// "generated:concrete".

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/type_registry.h"

namespace engine {

struct MaterialFloat {
  static constexpr std::string_view kTypeName = "MaterialFloat";
  static void bind(TypeBuilder<MaterialFloat>& type);

  std::string name;
  float value = 0;
};

struct Material {
  static constexpr std::string_view kTypeName = "Material";
  static void bind(TypeBuilder<Material>& type);

  Color color = Color::white();
  std::string texture;
  Vec2 texture_offset{0, 0};
  Vec2 texture_scale{1, 1};
  std::vector<MaterialFloat> floats;

  // 0 for a parameter that was never set.
  float get_float(std::string_view name) const;
  void set_float(std::string_view name, float value);
  bool has_float(std::string_view name) const;
};

}  // namespace engine
