#pragma once
// The active audio sources of one engine and the global listener settings.

#include <algorithm>
#include <vector>

namespace engine {

class Engine;
class AudioSource;

struct AudioWorld {
  struct Sources {
    void add(AudioSource* s) {
      if (std::find(items.begin(), items.end(), s) == items.end()) items.push_back(s);
    }
    void remove(AudioSource* s) { std::erase(items, s); }
    std::vector<AudioSource*> items;
  } sources;
  unsigned long long next_playback_id = 1;
  // Scales every source; 0 silences the game without stopping anything.
  float master_volume = 1;
  // Freezes every playback where it is (a paused game).
  bool paused = false;

  static AudioWorld& of(Engine& engine);
};

}  // namespace engine
