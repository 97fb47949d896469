/*
 * Binds the fields of a sound record and picks one of its clip variants at random.
 */
#include "units/audio_item.h"

#include "engine/core/random.h"

namespace game {

void AudioItem::bind(engine::TypeBuilder<AudioItem>& type) {
  type.field("name", &AudioItem::name, "the name the sound is played by")
      .field("MinTimeBetweenCall", &AudioItem::MinTimeBetweenCall,
             "game seconds within which a second positional play is dropped")
      .field("loop", &AudioItem::loop)
      .field("clip", &AudioItem::clip, "variants, one picked at random per play")
      .field("lastTimePlayed", &AudioItem::lastTimePlayed);
}

const std::string* AudioItem::RandomClip(engine::Random& random) const {
  if (clip.empty()) return nullptr;
  // The upper bound is exclusive: three clips give index 0, 1 or 2. The pointer leads into clip
  // itself and holds only while that list is unchanged.
  return &clip[static_cast<size_t>(random.range_exclusive(0, static_cast<int>(clip.size())))];
}

}  // namespace game
