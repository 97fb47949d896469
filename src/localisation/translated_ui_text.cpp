/*
 * Translates a label's authored text through the serving manager each time the label is enabled,
 * and again when the manager calls Translate after a language change. With no manager or no text
 * widget the label stays as it is.
 */
#include "localisation/translated_ui_text.h"

#include "engine/ui/ui_text.h"
#include "localisation/language_changer_manager.h"

namespace game {

void Langauge_Changer_UI_Text::bind(engine::TypeBuilder<Langauge_Changer_UI_Text>& type) {
  type.field("temp", &Langauge_Changer_UI_Text::temp, "the authored text, captured once")
      .field("save_orignal_word", &Langauge_Changer_UI_Text::save_orignal_word);
}

void Langauge_Changer_UI_Text::on_enable() {
  Translate();
}

void Langauge_Changer_UI_Text::Translate() {
  Language_Changer_Manager* manager = Language_Changer_Manager::Instance(engine());
  auto* text = get_component<engine::UiText>();
  if (!manager || !text) return;
  // Captured once, since after the first write the widget may hold a translation, which is no key.
  if (!save_orignal_word) {
    temp = text->get_text();
    save_orignal_word = true;
  }
  text->set_text(manager->GetText(temp));
}

void register_langauge_changer_ui_text_types(engine::TypeRegistry& registry) {
  registry.add<Langauge_Changer_UI_Text>();
}

}  // namespace game
