/*
 * Moves pictures between files and tightly packed four-channel pixels through stb. Failures go to
 * the current logger and come back as false or an empty image.
 */
#include "engine/render/image.h"

#include <stb_image.h>
#include <stb_image_write.h>

#include <cstring>

#include "engine/core/log.h"

namespace engine {

bool write_png(const Image& image, const std::filesystem::path& path) {
  if (image.empty()) {
    Logger::current().error("screenshot " + path.string() + ": no picture to write");
    return false;
  }
  const int ok = stbi_write_png(path.string().c_str(), image.width, image.height, 4,
                                image.rgba.data(), image.width * 4);
  if (!ok) Logger::current().error("could not write PNG " + path.string());
  return ok != 0;
}

Image read_image(const std::filesystem::path& path) {
  Image image;
  int channels = 0;
  // The final 4 makes stb expand any source to four channels, so `channels` only reports what the
  // file held.
  stbi_uc* data = stbi_load(path.string().c_str(), &image.width, &image.height, &channels, 4);
  if (!data) {
    Logger::current().error("could not read image " + path.string() + ": " +
                            (stbi_failure_reason() ? stbi_failure_reason() : "unknown"));
    return Image{};
  }
  // The cast widens the product before it can overflow int; a 2 x 3 picture takes 24 bytes.
  image.rgba.resize(static_cast<size_t>(image.width) * image.height * 4);
  std::memcpy(image.rgba.data(), data, image.rgba.size());
  stbi_image_free(data);
  return image;
}

}  // namespace engine
