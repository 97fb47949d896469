/*
 * Plays the button and HUD sounds. The public methods each hand a clip and a fixed volume scale to
 * PlayOnce, which alone decides whether it is played. The source is looked up once in awake(), on
 * this same object, while the sound volume is read again on each call, so a changed setting counts
 * from the next sound on.
 */
#include "units/button_sounds.h"

#include "engine/core/engine.h"
#include "menus/sound_volume_statics.h"

namespace game {

void playFX::bind(engine::TypeBuilder<playFX>& type) {
  type.field("click", &playFX::click, "the button click")
      .field("LockedClip", &playFX::LockedClip, "a press on a locked button")
      .field("back_btn_sound", &playFX::back_btn_sound)
      .field("buy_btn_sound", &playFX::buy_btn_sound)
      .field("play_sound", &playFX::play_sound)
      .field("air_strike_sound", &playFX::air_strike_sound)
      .field("request_air_strike", &playFX::request_air_strike)
      .field("open_fire", &playFX::open_fire)
      .field("mission_accomplish", &playFX::mission_accomplish)
      .field("under_heavy_fire", &playFX::under_heavy_fire)
      .field("player_killed", &playFX::player_killed, "variants, one picked at random")
      .operation("Click", &playFX::Click)
      .operation("LockedClick", &playFX::LockedClick)
      .operation("back_press", &playFX::back_press)
      .operation("buy_press", &playFX::buy_press)
      .operation("play_btn_pressed", &playFX::play_btn_pressed)
      .operation("play_air_strike_sound", &playFX::play_air_strike_sound)
      .operation("play_request_air_strike", &playFX::play_request_air_strike)
      .operation("play_open_fire_sound", &playFX::play_open_fire_sound)
      .operation("play_mission_accomplish_sound", &playFX::play_mission_accomplish_sound)
      .operation("play_under_heavy_fire", &playFX::play_under_heavy_fire)
      .operation("play_player_killed_sound", &playFX::play_player_killed_sound);
}

void playFX::awake() {
  source_ = object().get_component<engine::AudioSource>();
  // A missing source is only logged here; PlayOnce tests source_ again, so the sound methods can
  // still be called and simply do nothing.
  if (!source_) {
    engine().log().once(engine::LogLevel::kWarning, "No audio source found on " + object().name() +
                                                        ": button sounds are silent");
  }
}

void playFX::play_player_killed_sound() {
  // Has to precede the draw: with no variants the range 0 to 0 would hold no number to pick, and
  // there would be no element to index.
  if (player_killed.empty()) return;
  // The upper bound is exclusive, so four variants give a pick from 0 to 3.
  const int pick = engine().random().range_exclusive(0, static_cast<int>(player_killed.size()));
  PlayOnce(player_killed[static_cast<size_t>(pick)], 1);
}

void playFX::PlayOnce(const std::string& clip, float volume_scale) {
  if (clip.empty() || !source_) return;
  // The class-wide volume works as a switch here: any value above zero lets the clip through, and
  // volume_scale is passed on unchanged.
  if (engine().statics<GameManager1Statics>().sound_volume <= 0) return;
  source_->play_one_shot(clip, volume_scale);
}

}  // namespace game
