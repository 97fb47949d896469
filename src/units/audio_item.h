#pragma once
// One named sound of the audio player's list: its clip variants and how often it may play at a
// position.

#include <string>
#include <vector>

#include "engine/core/type_registry.h"

namespace engine {
class Random;
}

namespace game {

struct AudioItem {
  static constexpr std::string_view kTypeName = "AudioItem";
  static void bind(engine::TypeBuilder<AudioItem>& type);

  std::string name;
  // Positional plays closer together than this (game seconds) are dropped.
  float MinTimeBetweenCall = 0;
  bool loop = false;
  std::vector<std::string> clip;  // variants, "audio/NAME.wav"
  float lastTimePlayed = 0;       // game time of the last positional play

  // One of the variants, uniformly; nullptr when the item has none.
  const std::string* RandomClip(engine::Random& random) const;
  // A positional play now would come too soon after the last one. An item that has never
  // played is never too soon, also in the first moments of the game.
  bool TooSoon(float now) const { return hasPlayed && now - lastTimePlayed < MinTimeBetweenCall; }
  void MarkPlayed(float now) {
    lastTimePlayed = now;
    hasPlayed = true;
  }

 private:
  bool hasPlayed = false;
};

}  // namespace game
