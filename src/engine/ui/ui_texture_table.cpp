/*
 * Hands out texture ids, counting up from 1 without reusing any, so an id whose entry is gone
 * finds nothing rather than another image. Paths keep their id as long as the table lives. Pixel
 * images are keyed by address but held weakly, so the table does not keep them alive.
 */
#include "engine/ui/ui_texture_table.h"

namespace engine {

UiTextureId UiTextureTable::for_path(const std::string& path) {
  if (auto it = by_path_.find(path); it != by_path_.end()) return it->second;
  const UiTextureId id = next_id_++;
  entries_[id] = UiTextureEntry{path, {}};
  by_path_[path] = id;
  return id;
}

UiTextureId UiTextureTable::for_pixels(const std::shared_ptr<const UiPixelImage>& pixels) {
  if (auto it = by_pixels_.find(pixels.get()); it != by_pixels_.end()) {
    // The address may belong to a new image after an old one was freed.
    if (entries_[it->second].pixels.lock() == pixels) return it->second;
    entries_.erase(it->second);
    by_pixels_.erase(it);
  }
  const UiTextureId id = next_id_++;
  entries_[id] = UiTextureEntry{{}, pixels};
  by_pixels_[pixels.get()] = id;
  return id;
}

const UiTextureEntry* UiTextureTable::find(UiTextureId id) const {
  auto it = entries_.find(id);
  return it == entries_.end() ? nullptr : &it->second;
}

void UiTextureTable::drop_expired() {
  for (auto it = by_pixels_.begin(); it != by_pixels_.end();) {
    // operator[] would insert an empty entry for a missing id, so entries_ and by_pixels_ have to
    // lose an image together.
    if (entries_[it->second].pixels.expired()) {
      entries_.erase(it->second);
      it = by_pixels_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace engine
