/*
 * Switches off the button's whole object at start when the stored country matches one fixed name
 * and the start-up flag does not overrule it.
 */
#include "localisation/lang_button_on_off.h"

#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/platform/preferences.h"
#include "menus/startup_loader.h"
#include "progress/pref_keys.h"

namespace game {

namespace {
constexpr std::string_view kSingleLanguageCountry = "Pakistan";
}

void lang_button_on_off::start() {
  const std::string country = engine::preferences(engine()).get_string(pref_keys::kWhichCountry);
  // The match is exact, so an empty or differently spelled country leaves the button shown.
  if (country == kSingleLanguageCountry &&
      !engine().statics<PreloadingSceneStatics>().ignore_country)
    object().set_active(false);
}

void register_lang_button_on_off_types(engine::TypeRegistry& registry) {
  registry.add<lang_button_on_off>();
}

}  // namespace game
