// The shipped word tables and language files, read as the game reads them.

#include <gtest/gtest.h>

#include "engine/data/asset_library.h"
#include "engine/platform/xml_document.h"
#include "localisation/language_word_table.h"
#include "support/world_fixture.h"

namespace {

using testing_support::TempAssets;
using testing_support::WorldTest;

// Reads the word tables of nine languages through the game's own classes and compares them with
// fixed texts and with the language files. A table is fetched from the world, filled by save_words
// and then read through Texts, whose index is the Word_is value, so a read before save_words has
// nothing to go by. The first fixture runs on the shipped assets; the second runs on a temporary
// folder, to show what a damaged or absent table leads to.
class WordTableTest : public WorldTest {
 protected:
  WordTableTest() { make_engine(game_assets()); }

  // Returns a reference to the table's own Texts, not a copy, so a later save_words on the same
  // language changes what the caller holds.
  template <class Table>
  const std::vector<std::string>& Texts() {
    Table& table = Table::Instance(world());
    table.save_words(game::kWordCount);
    return table.Texts;
  }
};

// The language number runs from 1 to 9 and is the same one that WithLanguageTable takes and the
// language files carry as their ID.
struct TwoRows {
  int language;
  const char* rate_us;
  const char* coins_added;
};

// The two rows every language must show exactly as the publisher wrote them.
const TwoRows kFixedRows[] = {
    {1, "RATE US", "100 COINS ARE ADDED TO YOUR TOTAL COINS"},
    {2, "给我们打分", "100枚硬币将添加到您的总硬币中"},
    {3, "Bizi değerlendirin", "Toplam jetonunuza 100 jeton eklenir."},
    {4, "оцените нас", "100 монет добавляются к вашему общему количеству монет"},
    {5, "قيمنا", "تتم إضافة 100 قطعة نقدية إلى مجموع العملات المعدنية"},
    {6, "Nos califica", "Se añaden 100 monedas a tu total de monedas"},
    {7, "đánh giá chúng tôi", "100 xu được thêm vào tổng số tiền của bạn"},
    {8, "nilai kami", "100 Koin ditambahkan ke total koin Anda"},
    {9, "私たちを評価してください", "100コインがあなたの総コインに追加されます"},
};

TEST_F(WordTableTest, EveryLanguageHasEveryWordAndTheFixedRows) {
  for (const TwoRows& row : kFixedRows) {
    SCOPED_TRACE(row.language);
    std::vector<std::string> texts;
    // Each language is a class of its own, so the lambda takes the table as auto and copies the
    // texts out into one common type.
    ASSERT_TRUE(game::WithLanguageTable(world(), row.language, [&](auto& table) {
      table.save_words(game::kWordCount);
      texts = table.Texts;
    }));
    // The size is asserted before the loop, which would otherwise index past the end of a short
    // table.
    ASSERT_EQ(texts.size(), static_cast<size_t>(game::kWordCount));
    for (int i = 0; i < game::kWordCount; ++i)
      EXPECT_FALSE(texts[static_cast<size_t>(i)].empty())
          << game::Word_is_names()[static_cast<size_t>(i)];
    EXPECT_EQ(texts[static_cast<size_t>(game::Word_is::RateUs)], row.rate_us);
    EXPECT_EQ(texts[static_cast<size_t>(game::Word_is::Coinsareaddedtoyourtotalcoins)],
              row.coins_added);
  }
  // The log is read once after all nine languages, so a warning from any of them fails the test
  // with its own text.
  for (const auto& line : log().lines())
    if (line.level >= engine::LogLevel::kWarning) ADD_FAILURE() << line.text;
}

TEST_F(WordTableTest, EnglishFollowsTheCapitalsRuleWithItsExceptions) {
  const auto& en = Texts<game::English>();
  auto word = [&](game::Word_is w) { return en[static_cast<size_t>(w)]; };
  EXPECT_EQ(word(game::Word_is::taptostart), "TAP TO START");
  EXPECT_EQ(word(game::Word_is::Unlocklevel), "UNLOCK LEVEL");
  EXPECT_EQ(word(game::Word_is::Bundle5), "BUNDLE 5");
  // This text cannot be had by putting the key in capitals, so it has to come from the table.
  EXPECT_EQ(word(game::Word_is::Medic), "MEDICKIT");
  EXPECT_EQ(word(game::Word_is::weaponselection), "WEAPON SELETION");
  EXPECT_EQ(word(game::Word_is::DoYouEnjoytheGame), "DO YOU ENJOY THE GAME?");
  EXPECT_EQ(word(game::Word_is::youLostTryAgain), "you lost, try again");
}

TEST_F(WordTableTest, OnlyTheGivenWordsAreDelivered) {
  game::Russia& table = game::Russia::Instance(world());
  table.save_words(game::kWordCount);
  // An index outside the table delivers nothing, and a receiver without a changer is fine.
  table.what_is_translataion(-1, nullptr);
  // kWordCount is the first index past the end, as valid ones run from 0 to kWordCount - 1.
  table.what_is_translataion(game::kWordCount, nullptr);
  // A second save replaces the list instead of adding to it: the full table shrinks to its first 3
  // words.
  table.save_words(3);
  EXPECT_EQ(table.Texts.size(), 3u);
  EXPECT_EQ(table.Texts[0], "оцените нас");
}

TEST_F(WordTableTest, TheLanguageClassesAreSingleInstancesKeptAcrossScenes) {
  game::Chinese& first = game::Chinese::Instance(world());
  EXPECT_EQ(&game::Chinese::Instance(world()), &first);
  EXPECT_EQ(first.object().name(), "Chinese");
  // The two classes are unrelated types, so their addresses can be compared only as void pointers.
  EXPECT_NE(static_cast<void*>(&game::Japanese::Instance(world())), static_cast<void*>(&first));
}

class WordTableFileTest : public WorldTest {
 protected:
  // Members are built before the constructor body runs, so the temporary folder exists by the time
  // the engine is given its root.
  WordTableFileTest() { make_engine(assets_.root()); }
  TempAssets assets_;
};

TEST_F(WordTableFileTest, ABrokenTableIsReportedAndFallsBackToEnglish) {
  // The real English table is copied in because the Turkish one below leaves most words to the
  // fallback.
  assets_.write("data/words/English.json",
                *engine::read_file_text(game_assets() / "data/words/English.json"));
  assets_.write("data/words/Turkey.json",
                R"({"words": [{"key": "RateUs", "text": "Bizi değerlendirin"},
                              {"key": "RateUs", "text": "twice"},
                              {"key": "NoSuchWord", "text": "x"}]})");
  // Inside its own initializer the new local already hides the member function of the same name,
  // hence this->.
  auto& log = this->log();
  engine::Engine& world = this->world();
  game::Turkey& table = game::Turkey::Instance(world);
  table.save_words(game::kWordCount);
  EXPECT_EQ(table.Texts[0], "Bizi değerlendirin");  // the first of a repeated word is kept
  EXPECT_EQ(table.Texts[static_cast<size_t>(game::Word_is::Play)], "PLAY");
  // Rows are counted from 0, so /words/1 is the second row, the repeated one.
  EXPECT_TRUE(log.contains("data/words/Turkey.json:/words/1/key: \"RateUs\" is given twice"));
  EXPECT_TRUE(log.contains("data/words/Turkey.json:/words/2/key: no word is named \"NoSuchWord\""));
  EXPECT_TRUE(log.contains("data/words/Turkey.json: no text for MoreGames, Play"));

  // A language without a file shows English and says so once, however often it is read.
  game::Spanish& spanish = game::Spanish::Instance(world);
  spanish.save_words(game::kWordCount);
  spanish.save_words(game::kWordCount);
  EXPECT_EQ(spanish.Texts[static_cast<size_t>(game::Word_is::Play)], "PLAY");
  EXPECT_EQ(log.count("data/words/Spanish.json: no such word table"), 1);
}

// Where a language file translates a word of the table, both must say the same, or a menu
// word and the same word on a translated widget would differ.
TEST_F(WordTableTest, LanguageFilesAgreeWithTheWordTables) {
  const char* files[] = {"english", "chinese",    "turkish",    "russian", "arabic",
                         "spanish", "vietnamese", "indonesian", "japanese"};
  const auto& english = Texts<game::English>();
  for (int language = 1; language <= 9; ++language) {
    SCOPED_TRACE(files[language - 1]);
    std::vector<std::string> texts;
    game::WithLanguageTable(world(), language, [&](auto& table) {
      table.save_words(game::kWordCount);
      texts = table.Texts;
    });
    // The file for language 1 is at index 0 of the list, so the order of the names must follow the
    // language numbers.
    const auto doc =
        engine::load_xml_file(game_assets() / "lang" / (std::string(files[language - 1]) + ".xml"));
    ASSERT_TRUE(doc) << doc.error;
    EXPECT_EQ(doc.root->attribute("ID"), std::to_string(language));
    int matched = 0;
    for (const auto& entry : doc.root->children) {
      const std::string key = entry.attribute("key").value_or("");
      // The key in a language file is the English text, so its position in the English table gives
      // the word's index in the other language. The loop goes on after a match, so words that
      // share one English text are each checked and counted.
      for (size_t i = 0; i < english.size(); ++i) {
        if (english[i] != key) continue;
        EXPECT_EQ(entry.text, texts[i]) << key;
        ++matched;
      }
    }
    // A word absent from the file makes the count too low and a repeated entry makes it too high.
    EXPECT_EQ(matched, game::kWordCount);
  }
}

}  // namespace
