/*
 * Copies the volume and mute state that CurrentAudioLevel gives for music or for effects onto the
 * audio source of the same object. Attach and the component's own hooks all go through Apply, so a
 * value written to the source elsewhere lasts only until the next call.
 */
#include "menus/music_sound_on_off.h"

#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "menus/audio_settings.h"

namespace game {

void music_sound_on_off::bind(engine::TypeBuilder<music_sound_on_off>& type) {
  type.field("isMusic", &music_sound_on_off::isMusic,
             "true: the source plays music; false: sound effects")
      .field("victory_sound", &music_sound_on_off::victory_sound,
             "clip played by stop_ingame_play_vic on a music source")
      .operation("stop_ingame_play_vic", &music_sound_on_off::stop_ingame_play_vic);
}

music_sound_on_off& music_sound_on_off::Attach(engine::SceneObject& source_object, bool music) {
  auto* settings = source_object.get_component<music_sound_on_off>();
  if (!settings) settings = &source_object.add_component<music_sound_on_off>();
  // Set before Apply, which picks the level by this flag. A component that was already there is
  // switched over, not doubled.
  settings->isMusic = music;
  settings->Apply();
  return *settings;
}

void music_sound_on_off::Apply() {
  // The lookup is repeated only when the watch reports a change; in between, the cached result is
  // reused, even when it is null.
  if (source_watch_.changed(engine())) source_ = get_component<engine::AudioSource>();
  engine::AudioSource* source = source_;
  if (!source) return;
  const AudioLevel level =
      CurrentAudioLevel(engine(), isMusic ? AudioKind::kMusic : AudioKind::kSound);
  source->volume = level.volume;
  source->mute = level.mute;
}

void music_sound_on_off::stop_ingame_play_vic() {
  if (!isMusic) return;
  if (auto* source = get_component<engine::AudioSource>()) source->play_one_shot(victory_sound, 1);
}

void register_music_sound_on_off_types(engine::TypeRegistry& registry) {
  registry.add<music_sound_on_off>();
}

}  // namespace game
