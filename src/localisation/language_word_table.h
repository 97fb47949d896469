#pragma once
// The nine built-in word tables, one single-instance component per language (English, Chinese,
// Turkey, Russia, Arabic, Spanish, Vietniem, Indonesia, Japanese). Each holds the texts of
// every Word_is value in its language, in value order. The texts are content: a language's
// table is read from assets/data/words/CLASS.json (entries of "key", the word's name, and
// "text") once per running game; `save_words` rebuilds `Texts` from that reading.
//
// The classes only differ in their name, so they share one body; each still is a type of its
// own, because every language is found or created by its own class.

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/scene_object.h"
#include "engine/core/type_registry.h"
#include "localisation/ui_words.h"
#include "progress/singleton.h"

namespace game {

// The texts of `language_class`'s table in Word_is order, `count` of them (the words past the
// table's end stay empty). A word the file lacks falls back to the English table's text, then
// to the word's name; a missing or broken file is logged once with what and where.
const std::vector<std::string>& WordTableTexts(engine::Engine& engine,
                                               std::string_view language_class);

// Hands `word` to the receiving object's Language_Changer (its translated_text_is).
void DeliverTranslation(engine::SceneObject* reciever, const std::string& word);

template <class Self>
class LanguageWordTable : public Singleton<Self> {
 public:
  static Self& Instance(engine::Engine& engine) { return Singleton<Self>::mInstance(engine); }

  // Replaces Texts with `count` entries holding the language's words.
  void save_words(int count) {
    const std::vector<std::string>& words = WordTableTexts(this->engine(), Self::kTypeName);
    Texts.assign(count > 0 ? static_cast<size_t>(count) : 0, std::string());
    for (size_t i = 0; i < Texts.size() && i < words.size(); ++i)
      Texts[i] = words[i];
  }

  // Delivers Texts[index] to the receiver's Language_Changer; an index outside Texts does
  // nothing.
  void what_is_translataion(int index, engine::SceneObject* reciever) {
    if (index < 0 || static_cast<size_t>(index) >= Texts.size()) return;
    DeliverTranslation(reciever, Texts[static_cast<size_t>(index)]);
  }

  static void bind(engine::TypeBuilder<Self>& type) {
    type.field("Texts", static_cast<std::vector<std::string> Self::*>(&Self::Texts),
               "the words in Word_is order")
        .operation("save_words", static_cast<void (Self::*)(int)>(&Self::save_words));
  }

  std::vector<std::string> Texts;
};

class English : public LanguageWordTable<English> {
 public:
  static constexpr std::string_view kTypeName = "English";
};
class Chinese : public LanguageWordTable<Chinese> {
 public:
  static constexpr std::string_view kTypeName = "Chinese";
};
class Turkey : public LanguageWordTable<Turkey> {
 public:
  static constexpr std::string_view kTypeName = "Turkey";
};
class Russia : public LanguageWordTable<Russia> {
 public:
  static constexpr std::string_view kTypeName = "Russia";
};
class Arabic : public LanguageWordTable<Arabic> {
 public:
  static constexpr std::string_view kTypeName = "Arabic";
};
class Spanish : public LanguageWordTable<Spanish> {
 public:
  static constexpr std::string_view kTypeName = "Spanish";
};
class Vietniem : public LanguageWordTable<Vietniem> {
 public:
  static constexpr std::string_view kTypeName = "Vietniem";
};
class Indonesia : public LanguageWordTable<Indonesia> {
 public:
  static constexpr std::string_view kTypeName = "Indonesia";
};
class Japanese : public LanguageWordTable<Japanese> {
 public:
  static constexpr std::string_view kTypeName = "Japanese";
};

// The language numbers of the stored "language_selected" preference.
inline constexpr int kNoLanguage = 0;
inline constexpr int kEnglish = 1;
inline constexpr int kArabic = 5;  // the one right-to-left language, shaped for display
inline constexpr int kLastLanguage = 9;

// Runs `action` with the word table of `language_number` (1..9): English, Chinese, Turkey,
// Russia, Arabic, Spanish, Vietniem, Indonesia, Japanese. Returns false, and does nothing, for
// any other number.
template <class Action>
bool WithLanguageTable(engine::Engine& engine, int language_number, Action&& action) {
  switch (language_number) {
    case 1:
      action(English::Instance(engine));
      return true;
    case 2:
      action(Chinese::Instance(engine));
      return true;
    case 3:
      action(Turkey::Instance(engine));
      return true;
    case 4:
      action(Russia::Instance(engine));
      return true;
    case 5:
      action(Arabic::Instance(engine));
      return true;
    case 6:
      action(Spanish::Instance(engine));
      return true;
    case 7:
      action(Vietniem::Instance(engine));
      return true;
    case 8:
      action(Indonesia::Instance(engine));
      return true;
    case 9:
      action(Japanese::Instance(engine));
      return true;
    default:
      return false;
  }
}

void register_word_table_types(engine::TypeRegistry& registry);

}  // namespace game
