#pragma once
// Langauge_Changer_UI_Text translates the text widget it sits on through the language dictionary
// whenever it is enabled. The key is always the text the widget was authored with (English),
// captured the first time, never a translation an earlier pass wrote. A label already showing
// when the player picks another language is translated again by the dictionary.

#include <string>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/type_registry.h"

namespace game {

class Langauge_Changer_UI_Text : public engine::Component {
 public:
  static constexpr std::string_view kTypeName = "Langauge_Changer_UI_Text";
  static void bind(engine::TypeBuilder<Langauge_Changer_UI_Text>& type);

  void on_enable() override;
  // Shows the authored text in the dictionary's current language.
  void Translate();

  std::string temp;  // the authored text, the lookup key
  bool save_orignal_word = false;
};

void register_langauge_changer_ui_text_types(engine::TypeRegistry& registry);

}  // namespace game
