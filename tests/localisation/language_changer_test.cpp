// Text widgets that show a word of the chosen language, and the language button.

#include <gtest/gtest.h>

#include <limits>

#include "engine/platform/arabic_shaper.h"
#include "engine/platform/preferences.h"
#include "engine/ui/ui_text.h"
#include "localisation/lang_button_on_off.h"
#include "localisation/language_changer.h"
#include "localisation/language_word_table.h"
#include "menus/startup_loader.h"
#include "support/world_fixture.h"

namespace {

using game::Language_Changer;
using game::Word_is;

// The fixture for widgets that need no manager: Language_Changer picks a word by its Word_is value
// from a table, or takes one of its own texts, and reads the stored language each time it is
// shown. Tests therefore store a number, call Show() and compare the text on the label.
class LanguageChangerTest : public testing_support::WorldTest {
 protected:
  LanguageChangerTest() { NewWorld(); }

  // A new world also brings an empty log and empty preferences, which tests that count log lines
  // or need an unset value rely on.
  void NewWorld() {
    make_engine(game_assets());
    world().add_system(engine::Preferences::in_memory(world().log()));
  }

  void StoreLanguage(int number) {
    engine::preferences(world()).set_int("language_selected", number);
  }

  // A hidden widget authored with `authored`, shown by Show().
  Language_Changer& AddWidget(Word_is word, std::vector<std::string> own_texts = {},
                              const std::string& authored = "authored") {
    engine::SceneObject& o = world().create_object("label");
    // Left hidden on return, so the word and the own texts are in place before the widget first
    // wakes in Show().
    o.set_active(false);
    o.add_component<engine::UiText>().set_text(authored);
    auto& changer = o.add_component<Language_Changer>();
    changer.word_text_is = word;
    changer.extra_text = std::move(own_texts);
    return changer;
  }

  std::string Show(Language_Changer& changer) {
    // Hiding first makes this work for a visible widget too: activating an object that is already
    // active would not show it anew.
    changer.object().set_active(false);
    changer.object().set_active(true);
    return changer.get_component<engine::UiText>()->get_text();
  }
};

TEST_F(LanguageChangerTest, AStoredNumberOfNoLanguageShowsTheAuthoredTextAndIsLoggedOnce) {
  // Covers a negative number, 10 as the first one past the nine languages, and the largest int,
  // where any arithmetic on the number could overflow.
  for (int stored : {99, -1, 10, std::numeric_limits<int>::max()}) {
    SCOPED_TRACE(stored);
    NewWorld();
    StoreLanguage(stored);
    Language_Changer& first = AddWidget(Word_is::RateUs);
    // Two widgets meet the same bad number, yet the log may hold a single line about it.
    Language_Changer& second = AddWidget(Word_is::Play);
    EXPECT_EQ(Show(first), "authored");
    EXPECT_EQ(Show(second), "authored");
    EXPECT_EQ(log().count("\"language_selected\" holds " + std::to_string(stored) +
                          ", which is no language"),
              1);
  }
  NewWorld();
  // The upper edge: the last language is still valid and must not be reported.
  StoreLanguage(game::kLastLanguage);
  Show(AddWidget(Word_is::RateUs));
  EXPECT_FALSE(log().contains("which is no language"));
}

struct TableCase {
  int language;  // -1: none stored
  Word_is word;
  std::string expected;
};

TEST_F(LanguageChangerTest, AWidgetShowsItsWordInTheStoredLanguage) {
  // The order matters. All cases share one world and a stored number is not removed again, so the
  // case with nothing stored has to come first.
  const TableCase cases[] = {
      {-1, Word_is::RateUs, "authored"},  // first start: nothing chosen yet
      {0, Word_is::RateUs, "authored"},
      {10, Word_is::RateUs, "authored"},  // no word table of that number
      {1, Word_is::RateUs, "RATE US"},
      {1, Word_is::youLostTryAgain, "you lost, try again"},
      {4, Word_is::RateUs, "оцените нас"},
      {9, Word_is::Coinsareaddedtoyourtotalcoins, "100コインがあなたの総コインに追加されます"},
      {5, Word_is::RateUs, engine::shape_arabic("قيمنا")},
  };
  for (const TableCase& c : cases) {
    SCOPED_TRACE(c.language);
    if (c.language >= 0) StoreLanguage(c.language);
    Language_Changer& changer = AddWidget(c.word);
    EXPECT_EQ(Show(changer), c.expected);
    // Holds the number of the word shown, and stays 0 when the authored text was kept.
    EXPECT_EQ(changer.selected_text_count_is,
              c.expected == "authored" ? 0 : static_cast<int>(c.word));
    world().destroy(changer.object());
  }
  // The shaped form really differs from the stored one: the letters are joined.
  EXPECT_NE(engine::shape_arabic("قيمنا"), "قيمنا");
}

TEST_F(LanguageChangerTest, ShowingAgainAfterAChangeTranslatesAnew) {
  StoreLanguage(1);
  Language_Changer& changer = AddWidget(Word_is::Play);
  EXPECT_EQ(Show(changer), "PLAY");
  // Here the widget is not told of the change, unlike the labels that translate through the
  // manager.
  StoreLanguage(6);
  // Still visible: keeps its language until shown again.
  EXPECT_EQ(changer.get_component<engine::UiText>()->get_text(), "PLAY");
  EXPECT_EQ(Show(changer), "Jugar");
  // One entry per word. Entry 2 reads "Play" even while the label shows "Jugar", so the list names
  // the words and does not follow the language.
  EXPECT_EQ(changer.typesStrings.size(), static_cast<size_t>(game::kWordCount));
  EXPECT_EQ(changer.typesStrings[2], "Play");
}

std::vector<std::string> TenOwnTexts() {
  // Entry k belongs to language k, and entry 0 serves when none is stored. Entry 5 is Arabic so
  // that shaping can be checked in this mode as well.
  return {"zero", "one", "two", "three", "four", "خمسة", "six", "seven", "eight", "nine"};
}

TEST_F(LanguageChangerTest, TenFilledOwnTextsSwitchToOwnTextMode) {
  Language_Changer& changer = AddWidget(Word_is::RateUs, TenOwnTexts());
  // The mode is decided when the widget is shown, not when its texts are filled in.
  EXPECT_FALSE(changer.is_own_text);
  EXPECT_EQ(Show(changer), "zero");  // no language stored yet: entry 0
  EXPECT_TRUE(changer.is_own_text);
  StoreLanguage(3);
  EXPECT_EQ(Show(changer), "three");
  StoreLanguage(5);
  EXPECT_EQ(Show(changer), engine::shape_arabic("خمسة"));
  // The last entry is 9, so 12 has no text. The label keeps the Arabic word from before and does
  // not go back to "authored".
  StoreLanguage(12);  // beyond the own texts: the widget keeps what it shows
  EXPECT_EQ(Show(changer), engine::shape_arabic("خمسة"));
}

TEST_F(LanguageChangerTest, OneEmptyOwnTextKeepsWordTableMode) {
  auto texts = TenOwnTexts();
  // One gap is enough to turn the mode off for every language: entry 4 is still "four", yet
  // language 4 shows the table's word.
  texts[7].clear();
  Language_Changer& changer = AddWidget(Word_is::Play, texts);
  EXPECT_FALSE(changer.CheckForFills());
  StoreLanguage(4);
  EXPECT_EQ(Show(changer), "Играть");
  EXPECT_FALSE(changer.is_own_text);
}

TEST_F(LanguageChangerTest, AWidgetWithoutTextIsLeftAlone) {
  StoreLanguage(2);
  engine::SceneObject& o = world().create_object("no text");
  o.set_active(false);
  auto& changer = o.add_component<Language_Changer>();
  // There is no text component to write to, so waking must leave my_text empty and log no warning.
  o.set_active(true);
  EXPECT_FALSE(changer.my_text);
  for (const auto& line : log().lines())
    if (line.level >= engine::LogLevel::kWarning) ADD_FAILURE() << line.text;
}

// One row for the language button: the stored country, whether the country is to be ignored, and
// whether the button should stay visible.
struct CountryCase {
  const char* country;  // nullptr: never stored
  bool ignore_country;
  bool shown;
};

TEST_F(LanguageChangerTest, TheLanguageButtonHidesForTheSingleLanguageCountry) {
  const CountryCase cases[] = {
      {nullptr, false, true},     {"", false, true},        {"Germany", false, true},
      {"Pakistan", false, false}, {"Pakistan", true, true},
  };
  for (const CountryCase& c : cases) {
    SCOPED_TRACE(c.country ? c.country : "(none)");
    // The country and the ignore flag both live in the world, so a new one keeps a row from seeing
    // the values of the row before.
    NewWorld();
    // A null country leaves the key unset, which is a different case from storing an empty string;
    // the button stays visible in both.
    if (c.country) engine::preferences(world()).set_string("which_country", c.country);
    world().statics<game::PreloadingSceneStatics>().ignore_country = c.ignore_country;
    engine::SceneObject& button = world().create_object("language button");
    button.add_component<game::lang_button_on_off>();
    // The button switches its own object off, so the result is read after a frame has run.
    step();
    EXPECT_EQ(button.active_self(), c.shown);
  }
}

}  // namespace
