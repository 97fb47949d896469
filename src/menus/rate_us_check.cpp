/*
 * Makes one button either a rating or a more-games button, depending on the stored answer.
 * Do_Rate_Us_Things sets its look and binds the click to call_listner, and both ask WantsRating
 * for themselves, so a click follows the answer at the moment of the press, even if the label was
 * set before it changed.
 */
#include "menus/rate_us_check.h"

#include <string>

#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/platform/preferences.h"
#include "engine/ui/ui_button.h"
#include "localisation/language_changer_manager.h"
#include "promo/links.h"
#include "progress/pref_keys.h"

namespace game {

void rate_us_check::bind(engine::TypeBuilder<rate_us_check>& type) {
  type.field("text", &rate_us_check::text, "the label; the first text under the button")
      .field("icon", &rate_us_check::icon, "optional icon")
      .field("rate_us", &rate_us_check::rate_us, "icon texture while it rates")
      .field("more_Games", &rate_us_check::more_Games, "icon texture while it shows more games")
      .operation("Do_Rate_Us_Things", &rate_us_check::Do_Rate_Us_Things)
      .operation("call_listner", &rate_us_check::call_listner);
}

bool rate_us_check::WantsRating() const {
  // Not asked yet (-1) or yes (1): rate; only a "no" (0) turns the button round.
  return engine::preferences(engine()).get_int(pref_keys::kYesNoRateUs) != 0;
}

void rate_us_check::Do_Rate_Us_Things() {
  // Searched for only while unset, so an assigned label is kept.
  if (!text) text = object().get_component_in_children<engine::UiText>(true);
  const bool rate = WantsRating();
  std::string caption(rate ? kRateText : kMoreGamesText);
  if (engine::UiImage* image = icon.get()) image->texture = rate ? rate_us : more_Games;
  // The English caption is the lookup key, and is shown as it is when there is no dictionary.
  if (auto* dictionary = Language_Changer_Manager::Instance(engine()))
    caption = dictionary->GetText(caption);
  if (engine::UiText* label = text.get()) label->set_text(caption);
  if (auto* button = object().get_component<engine::UiButton>()) {
    engine::UiCall only;
    only.target = &object();
    // Has to match the operation name given in bind.
    only.operation = "call_listner";
    // Replaces the whole list, so repeated refreshes still leave a single call.
    button->on_click = {only};
  }
}

void rate_us_check::call_listner() {
  if (WantsRating())
    OpenPromoLink(engine(), "rate");
  else
    OpenPromoLink(engine(), "more_games");
}

void register_rate_us_check_types(engine::TypeRegistry& registry) {
  registry.add<rate_us_check>();
}

}  // namespace game
