#include "menus/music_sound_on_off.h"

#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/platform/preferences.h"
#include "progress/pref_keys.h"

namespace game {

void music_sound_on_off::bind(engine::TypeBuilder<music_sound_on_off>& type) {
  type.field("isMusic", &music_sound_on_off::isMusic,
             "true: the source plays music; false: sound effects")
      .field("victory_sound", &music_sound_on_off::victory_sound,
             "clip played by stop_ingame_play_vic on a music source")
      .operation("stop_ingame_play_vic", &music_sound_on_off::stop_ingame_play_vic);
}

void music_sound_on_off::Apply() {
  auto* source = get_component<engine::AudioSource>();
  if (!source) return;
  const auto& prefs = engine::preferences(engine());
  // A volume never stored reads as silence, a mute anything but "yes" as playing.
  source->volume = prefs.get_float(isMusic ? pref_keys::kMusicValue : pref_keys::kSoundValue);
  source->mute = prefs.get_string(isMusic ? pref_keys::kMusic : pref_keys::kSound) == "yes";
}

void music_sound_on_off::stop_ingame_play_vic() {
  if (!isMusic) return;
  if (auto* source = get_component<engine::AudioSource>()) source->play_one_shot(victory_sound, 1);
}

void register_music_sound_on_off_types(engine::TypeRegistry& registry) {
  registry.add<music_sound_on_off>();
}

}  // namespace game
