/*
 * Reads each language's word table from its data file, fills the gaps and caches the result for
 * the running game. WordTableTexts is the entry: it returns a cached table or has ReadTable read
 * the file and name the missing words, then takes those from the English table or from the word's
 * own name. DeliverTranslation is the way back, from a table to the widget's Language_Changer.
 * Because failed reads are cached too, their errors are logged once per language.
 */
#include "localisation/language_word_table.h"

#include <map>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/data/data_asset.h"
#include "localisation/language_changer.h"

namespace game {

namespace {

// One entry of a word-table file.
struct WordTableEntry {
  static constexpr std::string_view kTypeName = "WordTableEntry";
  static void bind(engine::TypeBuilder<WordTableEntry>& type) {
    type.field("key", &WordTableEntry::key, "the word's name").field("text", &WordTableEntry::text);
  }
  std::string key;
  std::string text;
};

struct WordTableFile {
  static constexpr std::string_view kTypeName = "WordTableFile";
  static void bind(engine::TypeBuilder<WordTableFile>& type) {
    type.field("words", &WordTableFile::words);
  }
  std::vector<WordTableEntry> words;
};

// The tables read so far in this running game, by class name.
struct WordTableCache {
  // std::less<> lets find take a string_view without building a std::string.
  std::map<std::string, std::vector<std::string>, std::less<>> tables;
};

std::string FileLabel(std::string_view language_class) {
  return "data/words/" + std::string(language_class) + ".json";
}

// The file's texts by word, with each unknown or repeated entry reported. Words the file does
// not give are left empty and listed in `missing`.
std::vector<std::string> ReadTable(engine::Engine& engine, std::string_view language_class,
                                   std::vector<std::string_view>& missing) {
  std::vector<std::string> texts(kWordCount);
  // Kept apart from texts, so a word given with an empty text counts as given and gets no
  // fallback.
  std::vector<bool> given(kWordCount, false);
  const std::string label = FileLabel(language_class);
  const auto file =
      engine::load_data_asset<WordTableFile>(engine, "words/" + std::string(language_class));
  // Reading goes on without a file: every word then ends up in missing and is filled by the
  // caller.
  if (!file) engine.log().error(label + ": no such word table");
  if (file) {
    for (size_t i = 0; i < file->words.size(); ++i) {
      const WordTableEntry& entry = file->words[i];
      const auto word = Word_is_by_name(entry.key);
      const std::string where = label + ":/words/" + std::to_string(i) + "/key: ";
      if (!word) {
        engine.log().error(where + "no word is named \"" + entry.key + "\"");
        continue;
      }
      const auto index = static_cast<size_t>(*word);
      if (given[index]) {
        engine.log().error(where + "\"" + entry.key + "\" is given twice; the first text is kept");
        continue;
      }
      given[index] = true;
      texts[index] = entry.text;
    }
  }
  for (int i = 0; i < kWordCount; ++i)
    if (!given[static_cast<size_t>(i)]) missing.push_back(Word_is_names()[static_cast<size_t>(i)]);
  return texts;
}

}  // namespace

const std::vector<std::string>& WordTableTexts(engine::Engine& engine,
                                               std::string_view language_class) {
  auto& cache = engine.statics<WordTableCache>().tables;
  if (auto it = cache.find(language_class); it != cache.end()) return it->second;

  std::vector<std::string_view> missing;
  std::vector<std::string> texts = ReadTable(engine, language_class, missing);
  if (!missing.empty()) {
    std::string list;
    for (std::string_view name : missing)
      list += (list.empty() ? "" : ", ") + std::string(name);
    engine.log().error(FileLabel(language_class) + ": no text for " + list +
                       (language_class == English::kTypeName ? "; the word's name is shown"
                                                             : "; the English text is shown"));
    const bool english = language_class == English::kTypeName;
    // This call goes at most one level deep, because the English table itself gets no fallback.
    // The pointer stays valid, as std::map does not move its elements on insertion.
    const std::vector<std::string>* fallback =
        english ? nullptr : &WordTableTexts(engine, English::kTypeName);
    for (std::string_view name : missing) {
      const auto index = static_cast<size_t>(*Word_is_by_name(name));
      // An English text given as empty does not count, so the word's name is used instead.
      texts[index] =
          fallback && !(*fallback)[index].empty() ? (*fallback)[index] : std::string(name);
    }
  }
  // Callers may hold the returned reference while other tables are added, since map elements keep
  // their place.
  return cache.emplace(std::string(language_class), std::move(texts)).first->second;
}

void DeliverTranslation(engine::SceneObject* reciever, const std::string& word) {
  // A receiver that is null or has no Language_Changer is passed over silently.
  if (!reciever) return;
  if (auto* changer = reciever->get_component<Language_Changer>())
    changer->translated_text_is(word);
}

void register_word_table_types(engine::TypeRegistry& registry) {
  registry.add_struct<WordTableEntry>();
  registry.add_struct<WordTableFile>();
  registry.add<English>();
  registry.add<Chinese>();
  registry.add<Turkey>();
  registry.add<Russia>();
  registry.add<Arabic>();
  registry.add<Spanish>();
  registry.add<Vietniem>();
  registry.add<Indonesia>();
  registry.add<Japanese>();
}

}  // namespace game
