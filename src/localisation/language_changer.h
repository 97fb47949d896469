#pragma once
// Shows one UI word in the chosen language on the text widget it sits on. Whenever the
// component is enabled (its panel shown) it reads the stored language number and writes the
// word from that language's word table, or, in own-text mode, its own text for that language.
// Arabic is shaped for display first. With no language chosen yet (0) or an unknown number the
// widget keeps the text it was authored with.

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/type_registry.h"
#include "engine/ui/ui_text.h"
#include "localisation/ui_words.h"

namespace game {

// Class-wide: the language number the last Language_Changer read.
struct LanguageChangerStatics {
  int language_number = 0;
};

class Language_Changer : public engine::Component {
 public:
  static constexpr std::string_view kTypeName = "Language_Changer";
  static void bind(engine::TypeBuilder<Language_Changer>& type);
  using Word_is = game::Word_is;

  void on_enable() override { check_ur_lang(); }

  // Translates the widget now.
  void check_ur_lang();
  // Writes `word` (from a word table) to the widget, shaped when the language is Arabic.
  void translated_text_is(std::string word);
  // False when any own text is empty; true otherwise, also for no own texts at all.
  bool CheckForFills() const;

  bool is_own_text = false;
  std::vector<std::string> extra_text;  // by language number; entry 0 while none is chosen
  Word_is word_text_is = Word_is::RateUs;
  engine::Ref<engine::UiText> my_text;
  std::vector<std::string> typesStrings;
  int selected_text_count_is = 0;

 private:
  void ShowOwnText(int language_number);
  void ShowTableWord(int language_number);
};

// The stored language number ("language_selected"; 0 when none was chosen).
int StoredLanguageNumber(engine::Engine& engine);
// `text` as it is shown in `language_number`: Arabic shaped for display, others unchanged.
std::string DisplayText(std::string text, int language_number);

void register_language_changer_types(engine::TypeRegistry& registry);

}  // namespace game
