/*
 * Plays voice-over clips on a timer. start makes sure there is a source, plays an opening clip and
 * starts Loop, which waits, plays the clip at counter and moves counter on. The opening pick does
 * not touch counter, so the first clip in turn can be the same one again.
 */
#include "menus/voice_over_player.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"

namespace game {

void Sounds_Manager_NEW::bind(engine::TypeBuilder<Sounds_Manager_NEW>& type) {
  type.field("BG_VoiceOvers", &Sounds_Manager_NEW::BG_VoiceOvers,
             "the voice-over clips; the last one is never played")
      .field("m_audioSource", &Sounds_Manager_NEW::m_audioSource,
             "plays the clips; the source on this object when unset")
      .field("counter", &Sounds_Manager_NEW::counter, "position of the next clip");
}

int Sounds_Manager_NEW::FirstClip(int count, float pick) {
  if (count <= 0) return -1;
  if (count < 3) return 0;
  const int span = count - 2;  // positions 1..count-2
  // For 5 clips span is 3: a pick of 0.5 gives 1 + 1 = 2. A pick of exactly 1 would give 4, the
  // last clip, so the min holds it at 3.
  return 1 + std::min(span - 1, static_cast<int>(pick * static_cast<float>(span)));
}

void Sounds_Manager_NEW::start() {
  if (!m_audioSource) m_audioSource = object().get_component<engine::AudioSource>();
  const int count = static_cast<int>(BG_VoiceOvers.size());
  if (count == 0 || !m_audioSource) {
    engine().log().once(engine::LogLevel::kWarning, "Sounds_Manager_NEW on " + object().path() +
                                                        ": no voice-overs or no source to play");
    return;
  }
  // The clips only sound different: the fight's own random stream is left alone.
  Play(FirstClip(count, engine().presentation_random().value()));
  start_routine(Loop(), "Loop");
}

void Sounds_Manager_NEW::on_disable() {
  // For good: start does not run again, so neither does the loop.
  stop_all_routines();
  // Loop tests this flag too, so a loop started after a disable ends without playing anything.
  stopped_ = true;
}

engine::Routine Sounds_Manager_NEW::Loop() {
  const int count = static_cast<int>(BG_VoiceOvers.size());
  while (!stopped_) {
    // Waiting first gives the opening clip its ten seconds before the next one.
    co_await engine::wait_seconds(kSecondsBetween);
    // With 5 clips counter runs 1, 2, 3 and then, at 4, returns to 0. With a single clip it is 0
    // on each round, so that clip repeats.
    if (counter >= count - 1 || counter < 0) counter = 0;
    Play(counter);
    counter += 1;
  }
}

void Sounds_Manager_NEW::Play(int position) {
  // Covers the -1 that FirstClip gives for an empty list, and a list that has shrunk since Loop
  // took its count.
  if (position < 0 || position >= static_cast<int>(BG_VoiceOvers.size())) return;
  if (engine::AudioSource* source = m_audioSource.get())
    source->play_one_shot(BG_VoiceOvers[static_cast<size_t>(position)], 1);
}

void register_voice_over_player_types(engine::TypeRegistry& registry) {
  registry.add<Sounds_Manager_NEW>();
}

}  // namespace game
