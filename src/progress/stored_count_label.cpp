/*
 * Shows one stored count as text, chosen by `type`. Each show reads the preferences afresh, so a
 * screen that changes a count stores it first and then calls ShowAll, without passing any number.
 * The count members are just the result of the latest read.
 */
#include "progress/stored_count_label.h"

#include <string>

#include "engine/core/engine.h"
#include "engine/platform/preferences.h"
#include "progress/pref_keys.h"

namespace game {

void show_values::bind(engine::TypeBuilder<show_values>& type) {
  type.field("type", &show_values::type, "which count: coins, medic, power or buttkick")
      .field("text", &show_values::text, "the label; none: the text on this object")
      .field("coins_count", &show_values::coins_count)
      .field("medic", &show_values::medic)
      .field("power", &show_values::power)
      .field("buttkick", &show_values::buttkick)
      .operation("show", &show_values::show);
}

void show_values::awake() {
  // A label assigned in the scene wins; otherwise the text component on this object is used.
  if (!text.get()) text = get_component<engine::UiText>();
  ReadAll();
  show();
}

void show_values::ReadAll() {
  auto& prefs = engine::preferences(engine());
  coins_count = prefs.get_int(pref_keys::kTotalCoins);
  medic = prefs.get_int(pref_keys::kPlayerMedic);
  power = prefs.get_int(pref_keys::kIntantPowerKill);
  buttkick = prefs.get_int(pref_keys::kButtKicks);
}

void show_values::show() {
  ReadAll();
  engine::UiText* label = text.get();
  // Without a label the counts are still read, but nothing is drawn.
  if (!label) return;
  switch (type) {
    case value_type::coins:
      label->set_text(std::to_string(coins_count));
      break;
    case value_type::medic:
      label->set_text(std::to_string(medic));
      break;
    case value_type::power:
      label->set_text(std::to_string(power));
      break;
    case value_type::buttkick:
      label->set_text(std::to_string(buttkick));
      break;
  }
}

// Call this after the new values are stored, since each label reads the preferences at that
// moment. A label that is hidden meanwhile catches up in on_enable.
void show_values::ShowAll(engine::Engine& engine) {
  for (show_values* label : engine.find_objects_of_type<show_values>())
    label->show();
}

void register_show_values_types(engine::TypeRegistry& registry) {
  registry.add_enum<value_type>("value_type", {{"coins", value_type::coins},
                                               {"medic", value_type::medic},
                                               {"power", value_type::power},
                                               {"buttkick", value_type::buttkick}});
  registry.add<show_values>();
}

}  // namespace game
