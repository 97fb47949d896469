#pragma once
// Textures made from code, so the streets need no image files: patterns named
// "generated:checker", "generated:bricks", "generated:asphalt", "generated:planks",
// "generated:concrete". Each is deterministic and tiles seamlessly.

#include <string_view>

#include "engine/render/image.h"

namespace engine {

constexpr std::string_view kGeneratedTexturePrefix = "generated:";

// An empty image for an unknown pattern name.
Image generate_texture(std::string_view pattern);

}  // namespace engine
