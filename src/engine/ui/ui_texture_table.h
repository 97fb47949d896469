#pragma once
// The textures a frame's draw list names besides the atlas: image files by content path, and
// pixel images made at run time (a downloaded picture on a raw image). The renderer looks ids
// up here, loads files itself and uploads pixel images again when their version moves on.

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/ui/ui_draw_list.h"

namespace engine {

struct UiPixelImage {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgba;  // rows top to bottom, 4 bytes a pixel
  uint64_t version = 0;
};

struct UiTextureEntry {
  std::string path;                          // a content path; empty for a pixel image
  std::weak_ptr<const UiPixelImage> pixels;  // expired once its raw image is gone
};

class UiTextureTable {
 public:
  UiTextureId for_path(const std::string& path);
  UiTextureId for_pixels(const std::shared_ptr<const UiPixelImage>& pixels);
  // nullptr for an unknown id and for the atlas (id 0).
  const UiTextureEntry* find(UiTextureId id) const;
  // Forgets pixel images whose raw image is gone.
  void drop_expired();
  size_t size() const { return entries_.size(); }

 private:
  UiTextureId next_id_ = 1;
  std::unordered_map<UiTextureId, UiTextureEntry> entries_;
  std::unordered_map<std::string, UiTextureId> by_path_;
  std::unordered_map<const UiPixelImage*, UiTextureId> by_pixels_;
};

}  // namespace engine
