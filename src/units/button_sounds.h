#pragma once
// playFX, the button sounds of the menus and the HUD, on the main camera's own audio source.
// Buttons reach it with the messages "Click" and "LockedClick"; the other sounds are called by the
// screens that own them.

#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/type_registry.h"

namespace game {

class playFX : public engine::Component {
 public:
  static constexpr std::string_view kTypeName = "playFX";
  static void bind(engine::TypeBuilder<playFX>& type);

  // Clips, "audio/NAME.wav"; an empty one plays nothing.
  std::string click;
  std::string LockedClip;
  std::string back_btn_sound;
  std::string buy_btn_sound;
  std::string play_sound;
  std::string air_strike_sound;
  std::string request_air_strike;
  std::string open_fire;
  std::string mission_accomplish;
  std::string under_heavy_fire;
  std::vector<std::string> player_killed;  // one picked at random

  void awake() override;

  void Click() { PlayOnce(click, 1); }
  void LockedClick() { PlayOnce(LockedClip, 1); }
  void back_press() { PlayOnce(back_btn_sound, 0.8f); }
  void buy_press() { PlayOnce(buy_btn_sound, 0.8f); }
  void play_btn_pressed() { PlayOnce(play_sound, 0.3f); }
  void play_air_strike_sound() { PlayOnce(air_strike_sound, 1); }
  void play_request_air_strike() { PlayOnce(request_air_strike, 1); }
  void play_open_fire_sound() { PlayOnce(open_fire, 1); }
  void play_mission_accomplish_sound() { PlayOnce(mission_accomplish, 1); }
  void play_under_heavy_fire() { PlayOnce(under_heavy_fire, 1); }
  void play_player_killed_sound();

 private:
  // Once on the camera's source at `volume_scale`, while the class-wide sound volume is up.
  void PlayOnce(const std::string& clip, float volume_scale);

  engine::Ref<engine::AudioSource> source_;
};

}  // namespace game
