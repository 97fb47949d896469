/*
 * Starts the AudioSource on the component's own object whenever that object is enabled, and logs a
 * warning if there is none.
 */
#include "level/level_music.h"

#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"

namespace game {

void level_music::bind(engine::TypeBuilder<level_music>& /*type*/) {}

void level_music::on_enable() {
  engine::AudioSource* source = object().get_component<engine::AudioSource>();
  if (!source) {
    engine().log().once(engine::LogLevel::kWarning,
                        "level_music on " + object().path() + ": no AudioSource to play");
    return;
  }
  // A source that is already playing is left to carry on.
  if (!source->is_playing()) source->play();
}

void register_level_music_types(engine::TypeRegistry& registry) {
  registry.add<level_music>();
}

}  // namespace game
