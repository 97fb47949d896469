#pragma once
// popup_scaling_disable: popup_scaling's half-way variant. Its follow-up objects show as soon
// as it is half way, the sound-driven mark only creates the effect at an absolute position
// (`instantiate_x_pos`, `instantiate_y_pos`, `instantiate_z_pos`) without a second sound, and
// the pop-up stays sound-driven. Because the mark sets the same flag the follow-ups wait for,
// a sound-driven half-way pop-up never shows them.

#include "menus/popup_scaling.h"

namespace game {

class popup_scaling_disable final : public popup_scaling {
 public:
  static constexpr std::string_view kTypeName = "popup_scaling_disable";
  using RegisteredBase = popup_scaling;
  static void bind(engine::TypeBuilder<popup_scaling_disable>& type);

  float instantiate_x_pos = -22;
  float instantiate_y_pos = -22;

 protected:
  float RevealAt() const override { return 0.5f; }
  void OnSoundMark() override;
};

}  // namespace game
