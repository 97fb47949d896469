/*
 * Registers the localisation types by calling each part's own register function in turn, so a
 * caller needs just this one call for the tables, the text components, the dictionary manager and
 * the language button.
 */
#include "localisation/localisation_types.h"

#include "localisation/lang_button_on_off.h"
#include "localisation/language_changer.h"
#include "localisation/language_changer_manager.h"
#include "localisation/language_word_table.h"
#include "localisation/translated_ui_text.h"

namespace game {

void register_localisation_types(engine::TypeRegistry& registry) {
  register_word_table_types(registry);
  register_language_changer_types(registry);
  register_language_changer_manager_types(registry);
  register_langauge_changer_ui_text_types(registry);
  register_lang_button_on_off_types(registry);
}

}  // namespace game
