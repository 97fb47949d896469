#pragma once
// Sounds_Manager_NEW: the background voice-overs. On its start it plays one clip picked at
// random from the middle of the list (never the first or the last), then every ten seconds of
// game time the next one in turn: positions 1, 2, ... up to the one before last, then 0 and on
// round. The last clip of the list is never played. A list of fewer than three clips has no
// middle: it starts at the first clip instead, so a short list still plays and never reaches
// past its end. Disabling the component ends the voice-overs for good.

#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/routine.h"
#include "engine/core/type_registry.h"

namespace game {

class Sounds_Manager_NEW : public engine::Component {
 public:
  static constexpr std::string_view kTypeName = "Sounds_Manager_NEW";
  static void bind(engine::TypeBuilder<Sounds_Manager_NEW>& type);

  static constexpr double kSecondsBetween = 10;

  void start() override;
  void on_disable() override;

  // The position the first clip is picked from for a list of `count` clips and a random
  // draw `pick` in 0..1: 1..count-2 for three clips or more, 0 for fewer; -1 for none.
  static int FirstClip(int count, float pick);

  std::vector<std::string> BG_VoiceOvers;  // clip paths
  engine::Ref<engine::AudioSource> m_audioSource;
  int counter = 1;

 private:
  engine::Routine Loop();
  void Play(int position);
  bool stopped_ = false;
};

void register_voice_over_player_types(engine::TypeRegistry& registry);

}  // namespace game
