#pragma once
// popup_scaling: a pop-up panel that scales in when it shows, from `initial_scale_factor` to
// `final_scale_factor` along `curve`, then reveals its follow-up objects (`next_obj`). It
// keeps animating while the game is paused (time scale at most 0.1: 0.03 progress a frame).
// Driven by the impact sound instead (`is_sound_depended`), it plays `hit_sound` as it opens,
// and again with `sound_end_effect` once 0.3 of the way; from then on it animates silently by
// `speed`. popup_scaling_disable is the half-way variant.

#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/animation_curve.h"
#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/type_registry.h"

namespace game {

class popup_scaling : public engine::Component {
 public:
  static constexpr std::string_view kTypeName = "popup_scaling";
  static void bind(engine::TypeBuilder<popup_scaling>& type);

  static constexpr float kPausedStep = 0.03f;
  static constexpr float kPausedTimeScale = 0.1f;
  static constexpr float kSoundMark = 0.3f;

  void start() override;
  void on_enable() override;
  void update() override;

  engine::AnimationCurve curve;
  float speed = 1;
  float incrementStep = 0;
  bool QuickSlideOnEnable = true;
  bool first_time = true;
  std::vector<engine::ObjectRef> next_obj;
  bool once = false;
  float initial_scale_factor = 0;
  float final_scale_factor = 0;
  bool is_sound_depended = false;
  std::string hit_sound;  // clip path
  engine::Ref<engine::AudioSource> sound_player;
  float sound_time = 0;
  engine::ObjectRef sound_end_effect;  // template
  float instantiate_z_pos = -22;

 protected:
  // The share of the way at which the follow-up objects show, and whether the animation stops
  // there (the full pop-up shows them at the end).
  virtual float RevealAt() const { return 1; }
  // The sound-driven progress has passed the mark for the first time.
  virtual void OnSoundMark();
  void ApplySize();
  void ShowFollowUps();
  void SpawnEffect(engine::Vec3 at);

 private:
  void Restart(bool play_sound);
  void HideFollowUps();
  void Advance();
};

void register_popup_scaling_types(engine::TypeRegistry& registry);

}  // namespace game
