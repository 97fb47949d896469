/*
 * Finds a material's named parameters by walking the list from the front, and lists the fields for
 * the type registry. set_float adds a name only when the walk misses it; if the list already holds
 * a name twice, the first entry is the one read and written.
 */
#include "engine/render/material.h"

namespace engine {

void MaterialFloat::bind(TypeBuilder<MaterialFloat>& type) {
  type.field("name", &MaterialFloat::name).field("value", &MaterialFloat::value);
}

void Material::bind(TypeBuilder<Material>& type) {
  type.field("color", &Material::color, "base colour, multiplied with the texture")
      .field("texture", &Material::texture, "asset path or generated:NAME; empty: none")
      .field("texture_offset", &Material::texture_offset, "in texture repeats")
      .field("texture_scale", &Material::texture_scale, "repeats across the surface")
      .field("floats", &Material::floats, "named parameters, e.g. emission");
}

// A stored 0 and a missing name look alike here; has_float tells them apart.
float Material::get_float(std::string_view name) const {
  for (const auto& f : floats) {
    if (f.name == name) return f.value;
  }
  return 0;
}

void Material::set_float(std::string_view name, float value) {
  for (auto& f : floats) {
    if (f.name == name) {
      f.value = value;
      return;
    }
  }
  floats.push_back({std::string(name), value});
}

bool Material::has_float(std::string_view name) const {
  for (const auto& f : floats) {
    if (f.name == name) return true;
  }
  return false;
}

}  // namespace engine
