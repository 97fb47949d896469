#pragma once
// Sits on each music or sound-effect audio source and copies the stored volume and mute
// state onto it when it is created, enabled and started, and again every frame, so that a
// change made in the settings is heard on the next frame on every source that carries it. Once
// more after the animation step, so that a player that set a source's volume while playing a
// sound this frame does not get it heard at that volume. Sources made while the game runs (the
// music, sounds at a point) get one through Attach.

#include <string>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/scene_shape_watch.h"
#include "engine/core/type_registry.h"

namespace engine {
class AudioSource;
}

namespace game {

class music_sound_on_off : public engine::Component {
 public:
  static constexpr std::string_view kTypeName = "music_sound_on_off";
  static void bind(engine::TypeBuilder<music_sound_on_off>& type);

  void awake() override { Apply(); }
  void on_enable() override { Apply(); }
  void start() override { Apply(); }
  void update() override { Apply(); }
  void late_update() override { Apply(); }

  // Gives `source_object` (which holds an AudioSource) the settings of the music or of the
  // effects, applied at once.
  static music_sound_on_off& Attach(engine::SceneObject& source_object, bool music);

  // A music source plays the victory sound once over its music; an effect source does nothing.
  void stop_ingame_play_vic();

  bool isMusic = false;
  std::string victory_sound;  // clip path

 private:
  void Apply();

  // The source on this object, looked for again only once the scene's shape changed.
  engine::AudioSource* source_ = nullptr;
  engine::SceneShapeWatch source_watch_;
};

void register_music_sound_on_off_types(engine::TypeRegistry& registry);

}  // namespace game
