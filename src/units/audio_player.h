#pragma once
// The scene's sound player: a list of named sounds, played flat on its own audio source or at
// a point in the world on a short-lived source of their own, and the level music. The newest
// player registers itself as the one GlobalAudioPlayer plays through.

#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/type_registry.h"
#include "units/audio_item.h"

namespace game {

class AudioPlayer : public engine::Component {
 public:
  static constexpr std::string_view kTypeName = "AudioPlayer";
  static void bind(engine::TypeBuilder<AudioPlayer>& type);

  std::vector<AudioItem> AudioList;
  engine::Ref<engine::AudioSource> source;  // flat sounds; the one on this object
  float musicVolume = 1;
  float sfxVolume = 1;

  void awake() override;
  // Reads every clip of the list, so a fight's first punch does not wait for its file.
  void preload() override;

  // Every item named `name`, once on `source`.
  void playSFX(std::string name);
  // Every item named `name` on its own source at `position`, under `parent` (none: at the
  // top of the scene), until the clip ends. An item played again too soon stops the call.
  void playSFXAtPosition(const std::string& name, engine::Vec3 position,
                         engine::SceneObject* parent);
  // The same, under this player's root object.
  void playSFXAtPosition(const std::string& name, engine::Vec3 position);
  // Loops the first clip of every item named `name` on a new object "Music".
  void playMusic(std::string name);

 private:
  // Sound effects are wanted: a name is given and the class-wide sound volume is up.
  bool Audible(const std::string& name) const;
  // Logs a name no item carries, once per name.
  void ReportUnknown(const std::string& name) const;
  bool HasItem(const std::string& name) const;
};

}  // namespace game
