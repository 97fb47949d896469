#pragma once
// Sits on each music or sound-effect audio source and copies the stored volume and mute
// state onto it when it is created, enabled and started, and again every frame, so that a
// change made in the settings is heard on the next frame on every source that carries it.

#include <string>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/type_registry.h"

namespace game {

class music_sound_on_off : public engine::Component {
 public:
  static constexpr std::string_view kTypeName = "music_sound_on_off";
  static void bind(engine::TypeBuilder<music_sound_on_off>& type);

  void awake() override { Apply(); }
  void on_enable() override { Apply(); }
  void start() override { Apply(); }
  void update() override { Apply(); }

  // A music source plays the victory sound once over its music; an effect source does nothing.
  void stop_ingame_play_vic();

  bool isMusic = false;
  std::string victory_sound;  // clip path

 private:
  void Apply();
};

void register_music_sound_on_off_types(engine::TypeRegistry& registry);

}  // namespace game
