/*
 * Keeps a slider, a scroll bar and a number label in line with one stored volume, chosen by
 * Kind(). Player input goes to StoreVolume first and is then read back through StoredVolumeOr for
 * display. For the sound kind the two refresh methods also copy the volume into
 * GameManager1Statics, so a store needs a refresh after it to keep that copy current.
 */
#include "menus/music_volume_control.h"

#include <charconv>
#include <cmath>
#include <string>

#include "engine/core/engine.h"
#include "menus/sound_volume_control.h"
#include "menus/sound_volume_statics.h"

namespace game {

namespace {
// The whole number a label shows, if it shows one (surrounding blanks allowed).
bool ParseWhole(const std::string& text, int& out) {
  const char* begin = text.data();
  const char* end = begin + text.size();
  // from_chars does not skip leading blanks, so spaces are trimmed here; text of nothing but
  // spaces ends up empty and is refused.
  while (begin < end && *begin == ' ')
    ++begin;
  while (end > begin && end[-1] == ' ')
    --end;
  if (begin == end) return false;
  const auto [rest, error] = std::from_chars(begin, end, out);
  // The number must use up the whole text: "7" gives 7, while "7.5" stops at the point and is
  // refused, as is a value too large for an int.
  return error == std::errc() && rest == end;
}
}  // namespace

void music_senstivity_value::bind(engine::TypeBuilder<music_senstivity_value>& type) {
  type.field("sen_slider", &music_senstivity_value::sen_slider, "the volume slider, 0..1")
      .field("sen_bar", &music_senstivity_value::sen_bar,
             "the volume as a scroll bar (the pause panel's), 0..1")
      .field("_NumText", &music_senstivity_value::_NumText,
             "the volume as a number 0..10, stepped by plus and minus")
      .operation("on_slider_change", &music_senstivity_value::on_slider_change)
      .operation("PlusClicked", &music_senstivity_value::PlusClicked)
      .operation("MinusClicked", &music_senstivity_value::MinusClicked)
      .operation("RefreshSlider", &music_senstivity_value::RefreshSlider)
      .operation("RefreshNumber", &music_senstivity_value::RefreshNumber);
}

void music_senstivity_value::RefreshSlider() {
  const float volume = StoredVolumeOr(engine(), Kind(), kFirstVolume);
  // Without notifying: showing the stored value is not a change the player made.
  if (engine::UiSlider* slider = sen_slider.get()) slider->set_value_without_notify(volume);
  if (engine::UiScrollbar* bar = sen_bar.get()) bar->set_value_without_notify(volume);
  if (Kind() == AudioKind::kSound) engine().statics<GameManager1Statics>().sound_volume = volume;
}

void music_senstivity_value::ShowStored() {
  RefreshSlider();
  if (_NumText) RefreshNumber();
}

void music_senstivity_value::on_slider_change() {
  float value = 0;
  // The slider wins when both are set; the bar is read only without one.
  if (const engine::UiSlider* slider = sen_slider.get())
    value = slider->value;
  else if (const engine::UiScrollbar* bar = sen_bar.get())
    value = bar->value;
  else
    return;
  StoreVolume(engine(), Kind(), value);
  // Brings the other widget and the sound copy up to date. It sets them without notifying, so it
  // does not lead back into this method.
  RefreshSlider();
}

void music_senstivity_value::PlusClicked() {
  Step(+1);
}

void music_senstivity_value::MinusClicked() {
  Step(-1);
}

void music_senstivity_value::Step(int by) {
  engine::UiText* number = _NumText.get();
  if (!number) return;
  int n = 0;
  if (!ParseWhole(number->get_text(), n)) return;
  // With ten steps, 9 still goes up to 10 and 1 still goes down to 0; plus at 10 and minus at 0
  // store nothing.
  if ((by > 0 && n <= kSteps - 1) || (by < 0 && n > 0)) {
    n += by;
    // The cast keeps this from being an integer division: 7 is stored as 0.7, not 0.
    StoreVolume(engine(), Kind(), static_cast<float>(n) / kSteps);
    RefreshNumber();
  }
  number->set_text(std::to_string(n));
}

void music_senstivity_value::RefreshNumber() {
  const float volume = StoredVolumeOr(engine(), Kind(), kFirstVolume);
  // Rounded, not cut off, so a stored 0.68 shows as 7 and not as 6.
  if (engine::UiText* number = _NumText.get())
    number->set_text(std::to_string(static_cast<int>(std::lround(volume * kSteps))));
  if (Kind() == AudioKind::kSound) engine().statics<GameManager1Statics>().sound_volume = volume;
}

void register_volume_control_types(engine::TypeRegistry& registry) {
  registry.add<music_senstivity_value>();
  registry.add<sound_senstivity_value>();
}

}  // namespace game
