/*
 * Writes one UI word in the stored language to a text widget. check_ur_lang reads the language
 * number, shares it through LanguageChangerStatics and then takes one of two paths: the
 * component's own text, or a word from the language's table. The table path comes back through
 * DeliverTranslation to translated_text_is, which shapes the word by the shared number. Both paths
 * leave the widget alone when the number has no own entry or no table.
 */
#include "localisation/language_changer.h"

#include <string>

#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/platform/arabic_shaper.h"
#include "engine/platform/preferences.h"
#include "localisation/language_word_table.h"
#include "progress/pref_keys.h"

namespace game {

// An out-of-range number is returned unchanged after one warning, so callers must check it before
// using it as an index.
int StoredLanguageNumber(engine::Engine& engine) {
  const int stored = engine::preferences(engine).get_int(pref_keys::kLanguageSelected);
  if (stored >= kNoLanguage && stored <= kLastLanguage) return stored;
  // A number no language has (a damaged or hand-edited store) finds no word table, no
  // dictionary and no own text, which shows the texts as if none had been chosen; say so.
  engine.log().once(engine::LogLevel::kWarning, "language_selected out of range",
                    "preferences: \"language_selected\" holds " + std::to_string(stored) +
                        ", which is no language (1 to " + std::to_string(kLastLanguage) +
                        "); the texts show as if none had been chosen");
  return stored;
}

std::string DisplayText(std::string text, int language_number) {
  if (language_number == kArabic) return engine::shape_arabic(text);
  return text;
}

void Language_Changer::bind(engine::TypeBuilder<Language_Changer>& type) {
  type.field("is_own_text", &Language_Changer::is_own_text,
             "show extra_text instead of a table word; switched on by ten filled texts")
      .field("extra_text", &Language_Changer::extra_text, "own texts by language number 0..9")
      .field("word_text_is", &Language_Changer::word_text_is, "the word shown")
      .field("my_text", &Language_Changer::my_text, "the widget written to")
      .field("typesStrings", &Language_Changer::typesStrings)
      .field("selected_text_count_is", &Language_Changer::selected_text_count_is)
      .operation("check_ur_lang", &Language_Changer::check_ur_lang)
      .operation("translated_text_is", &Language_Changer::translated_text_is);
}

bool Language_Changer::CheckForFills() const {
  for (const std::string& text : extra_text)
    if (text.empty()) return false;
  return true;
}

void Language_Changer::check_ur_lang() {
  // Once switched on here, own-text mode is not switched off again by this class. The emptiness
  // test is needed because CheckForFills is true for an empty list.
  if (!is_own_text && !extra_text.empty() && CheckForFills()) is_own_text = true;
  const int language_number = StoredLanguageNumber(engine());
  // Must be set before the table path runs, since translated_text_is decides on Arabic shaping by
  // it.
  engine().statics<LanguageChangerStatics>().language_number = language_number;
  // A widget on this object replaces the assigned one; without it my_text stays as it was.
  if (auto* own = get_component<engine::UiText>()) my_text = own;
  if (is_own_text)
    ShowOwnText(language_number);
  else
    ShowTableWord(language_number);
}

void Language_Changer::ShowOwnText(int language_number) {
  engine::UiText* text = my_text.get();
  // Entry 0 is valid here, so own text can also show while no language is chosen.
  if (!text || language_number < 0 || static_cast<size_t>(language_number) >= extra_text.size())
    return;
  text->set_text(DisplayText(extra_text[static_cast<size_t>(language_number)], language_number));
}

void Language_Changer::ShowTableWord(int language_number) {
  const auto& names = Word_is_names();
  typesStrings.assign(names.begin(), names.end());
  WithLanguageTable(engine(), language_number, [&](auto& table) {
    // The texts must be filled first: what_is_translataion ignores an index outside Texts.
    table.save_words(kWordCount);
    const std::string_view wanted = names[static_cast<size_t>(word_text_is)];
    for (size_t i = 0; i < typesStrings.size(); ++i) {
      if (typesStrings[i] == wanted) {
        selected_text_count_is = static_cast<int>(i);
        break;
      }
    }
    // Passing this object makes the table hand the word back to the Language_Changer found on it.
    table.what_is_translataion(selected_text_count_is, &object());
  });
}

void Language_Changer::translated_text_is(std::string word) {
  engine::UiText* text = my_text.get();
  if (!text) return;
  text->set_text(
      DisplayText(std::move(word), engine().statics<LanguageChangerStatics>().language_number));
}

void register_language_changer_types(engine::TypeRegistry& registry) {
  std::vector<std::pair<std::string, Word_is>> words;
  for (int i = 0; i < kWordCount; ++i)
    words.emplace_back(std::string(Word_is_names()[static_cast<size_t>(i)]),
                       static_cast<Word_is>(i));
  registry.add_enum<Word_is>("Word_is", std::move(words));
  registry.add<Language_Changer>();
}

}  // namespace game
