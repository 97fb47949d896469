#pragma once
// Starts the scene's music through the audio player a moment after the scene starts, for
// scenes without a level start of their own (the sandbox street).

#include <string>

#include "engine/core/component.h"
#include "engine/core/type_registry.h"

namespace game {

class PlayMusicOnStart : public engine::Component {
 public:
  static constexpr std::string_view kTypeName = "PlayMusicOnStart";
  static void bind(engine::TypeBuilder<PlayMusicOnStart>& type);

  std::string music = "Music";  // the audio item to loop
  float delay = 1;              // game seconds after start

  void start() override;
  void PlayMusic();
};

}  // namespace game
