#pragma once
// GameManager1Statics, class-wide data of the settings holder GameManager1: the sound-effect
// volume, which the effect players consult and stay silent while it is 0. The volume controls and
// the holder keep it in step with the stored "sound_value"; until one of them runs it holds 0.5,
// the volume a first start stores.

namespace game {

// One per running game: engine.statics<GameManager1Statics>().
struct GameManager1Statics {
  float sound_volume = 0.5f;
};

}  // namespace game
