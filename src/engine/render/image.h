#pragma once
// Reading and writing picture files (local content and screenshots).

#include <cstdint>
#include <filesystem>
#include <vector>

#include "engine/core/image.h"

namespace engine {

// Writes a PNG; false (and a logged error naming the file) when it cannot be written.
bool write_png(const Image& image, const std::filesystem::path& path);
// Reads a PNG, JPEG or TGA file; an empty image (and a logged error) when it cannot be read.
Image read_image(const std::filesystem::path& path);

}  // namespace engine
