#pragma once
// sound_senstivity_value: the sound-effect volume control ("sound_value"), the music control's
// twin. Besides the stored volume it keeps the class-wide effect volume in step, so the effect
// players fall silent at 0 and play again once it is raised.

#include "menus/music_volume_control.h"

namespace game {

class sound_senstivity_value final : public music_senstivity_value {
 public:
  static constexpr std::string_view kTypeName = "sound_senstivity_value";
  using RegisteredBase = music_senstivity_value;
  static void bind(engine::TypeBuilder<sound_senstivity_value>& /*type*/) {}

 protected:
  AudioKind Kind() const override { return AudioKind::kSound; }
};

}  // namespace game
