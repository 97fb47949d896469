#pragma once
// music_senstivity_value: the music volume control of the settings and the pause panel, and
// the base of the sound one (sound_senstivity_value), which differs only in what it governs.
//
// Two presentations of one stored volume ("music_value", 0..1), each optional: a slider (or
// the pause panel's scroll bar) and a number 0..10 stepped by plus and minus buttons. Opening
// the control shows the stored volume on both (0.5 stored first on a first start): a number
// left at its authored text would make the first plus or minus step from that text instead
// of from the player's volume. Moving the slider stores the new volume at once. Plus and
// minus step the number and store it; a scene that wants the slider to follow binds
// RefreshSlider after them, and RefreshNumber after the slider's change.

#include <string_view>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/type_registry.h"
#include "engine/ui/ui_scrollbar.h"
#include "engine/ui/ui_slider.h"
#include "engine/ui/ui_text.h"
#include "menus/audio_settings.h"

namespace game {

class music_senstivity_value : public engine::Component {
 public:
  static constexpr std::string_view kTypeName = "music_senstivity_value";
  static void bind(engine::TypeBuilder<music_senstivity_value>& type);

  static constexpr float kFirstVolume = 0.5f;
  static constexpr int kSteps = 10;

  void awake() override { ShowStored(); }
  void on_enable() override { ShowStored(); }
  void start() override { ShowStored(); }

  // The slider's (or bar's) change: stores its value and shows it again.
  void on_slider_change();
  // Steps the number up or down by one tenth and stores it; text that is no number changes
  // nothing.
  void PlusClicked();
  void MinusClicked();
  // Shows the stored volume on the slider (and bar), or as the number.
  void RefreshSlider();
  void RefreshNumber();

  engine::Ref<engine::UiSlider> sen_slider;
  engine::Ref<engine::UiScrollbar> sen_bar;
  engine::Ref<engine::UiText> _NumText;

 protected:
  virtual AudioKind Kind() const { return AudioKind::kMusic; }

 private:
  void ShowStored();
  void Step(int by);
};

void register_volume_control_types(engine::TypeRegistry& registry);

}  // namespace game
