// The language dictionary and the widgets that translate through it.

#include <gtest/gtest.h>

#include <cctype>
#include <set>
#include <string>
#include <vector>

#include "engine/platform/arabic_shaper.h"
#include "engine/platform/preferences.h"
#include "engine/ui/ui_text.h"
#include "localisation/language_changer.h"
#include "localisation/language_changer_manager.h"
#include "localisation/translated_ui_text.h"
#include "menus/rate_us_check.h"
#include "support/world_fixture.h"

namespace {

using game::Language_Changer_Manager;
using testing_support::TempAssets;

// The fixture for the path from a stored language number to a shown text: the manager reads the
// number, loads the file standing at that position and answers GetText() by English key, and label
// widgets ask the manager. The manager loads while it wakes, so tests store the language first and
// create the manager second.
class LanguageManagerTest : public testing_support::WorldTest {
 protected:
  LanguageManagerTest() { NewWorld(game_assets()); }

  // The preferences live in memory and start empty, so no language is chosen until StoreLanguage()
  // is called. The asset folder is a parameter so that a derived fixture can supply its own
  // language files.
  void NewWorld(const std::filesystem::path& assets) {
    make_engine(assets);
    world().add_system(engine::Preferences::in_memory(world().log()));
  }

  // Changes the preference only. A manager that is already awake needs language_has_been_changed()
  // to load the matching file.
  void StoreLanguage(int number) {
    engine::preferences(world()).set_int("language_selected", number);
  }

  // A manager made from the game's own template.
  Language_Changer_Manager& ShippedManager() {
    // Use it once per world: while another manager is alive, instantiate() returns null for a
    // second one, and the result is dereferenced here.
    engine::SceneObject* o =
        world().instantiate(*world().template_prototype("Language_Changer_Manager"));
    return *o->get_component<Language_Changer_Manager>();
  }

  // A manager whose only language files are `files` (position k for language k).
  Language_Changer_Manager& ManagerWith(std::vector<std::string> files) {
    engine::SceneObject& o = world().create_object("manager");
    // Hidden until languageFiles is set, because activation wakes the manager and starts the
    // loading. Position 0 belongs to no language, so callers put an empty string there.
    o.set_active(false);
    o.add_component<Language_Changer_Manager>().languageFiles = std::move(files);
    o.set_active(true);
    return *o.get_component<Language_Changer_Manager>();
  }

  engine::UiText& AddTranslatedText(const std::string& authored) {
    engine::SceneObject& o = world().create_object("label");
    // The text has to be in place before the widget wakes, since the widget takes it as the key to
    // look up.
    o.set_active(false);
    auto& text = o.add_component<engine::UiText>();
    text.set_text(authored);
    o.add_component<game::Langauge_Changer_UI_Text>();
    o.set_active(true);
    return text;
  }
};

TEST_F(LanguageManagerTest, TranslatesThroughTheChosenLanguageFile) {
  StoreLanguage(4);
  Language_Changer_Manager& manager = ShippedManager();
  EXPECT_EQ(manager.GetText("RATE US"), "оцените нас");
  EXPECT_EQ(manager.GetText("PUNCH"), "Удар");
  EXPECT_EQ(manager.GetText("NO SUCH TEXT"), "NO SUCH TEXT");  // release: the key itself
  // Maps the language's number to its name.
  EXPECT_EQ(manager.lang_dictionary.at(4), "Russian");
  // Neither loading a shipped file nor asking for an unknown key in a release build may log a
  // warning.
  for (const auto& line : log().lines())
    if (line.level >= engine::LogLevel::kWarning) ADD_FAILURE() << line.text;
}

TEST_F(LanguageManagerTest, ArabicTranslationsAreShaped) {
  StoreLanguage(5);
  // The expected value goes through the same shaper, since the manager hands out text with its
  // letters already joined.
  EXPECT_EQ(ShippedManager().GetText("MORE GAMES"), engine::shape_arabic("المزيد من الألعاب"));
}

TEST_F(LanguageManagerTest, DevelopmentBuildsMarkMissingTranslations) {
  NewWorld(game_assets());
  // In a development build a missing key gives "Undefined", so the gap shows on screen, where a
  // release build would show the key.
  world().log().set_development(true);
  StoreLanguage(2);
  Language_Changer_Manager& manager = ShippedManager();
  EXPECT_EQ(manager.GetText("NO SUCH TEXT"), "Undefined");
  EXPECT_EQ(manager.GetText("RATE US"), "给我们打分");
}

TEST_F(LanguageManagerTest, FirstStartFallsBackToTheKey) {
  Language_Changer_Manager& manager = ShippedManager();
  // With no language stored nothing is loaded, and the fallback still reads properly because the
  // keys are the English texts.
  EXPECT_EQ(manager.GetText("RATE US"), "RATE US");
  EXPECT_TRUE(manager.key_text_dictionary.empty());
}

TEST_F(LanguageManagerTest, AChangedLanguageNeedsAReload) {
  StoreLanguage(6);
  Language_Changer_Manager& manager = ShippedManager();
  EXPECT_EQ(manager.GetText("PLAY"), "Jugar");
  // From here the stored number is 3 while the loaded texts belong to 6. GetText() notices the
  // mismatch and returns the key instead of the old Spanish word.
  StoreLanguage(3);
  EXPECT_EQ(manager.GetText("PLAY"), "PLAY");  // the Spanish file no longer matches
  manager.language_has_been_changed();
  EXPECT_EQ(manager.GetText("PLAY"), "Oyna");
  // The reload replaces the entry of the former language; it does not add a second one.
  EXPECT_EQ(manager.lang_dictionary.size(), 1u);
}

TEST_F(LanguageManagerTest, ASecondManagerRemovesItselfAndTheFirstKeepsServing) {
  StoreLanguage(8);
  Language_Changer_Manager& first = ShippedManager();
  // The manager outlives the change of scene, so the reference `first` is still valid below.
  ASSERT_TRUE(world().load_scene("sandbox"));
  // The scene's own copy, as a reloaded menu would bring it, removes itself while waking.
  EXPECT_EQ(world().instantiate(*world().template_prototype("Language_Changer_Manager")), nullptr);
  step();
  EXPECT_EQ(Language_Changer_Manager::Instance(world()), &first);
  EXPECT_EQ(world().find_objects_of_type<Language_Changer_Manager>().size(), 1u);
  // "Main" is the translation in language 8, not a fallback; the fallback would be "PLAY".
  EXPECT_EQ(Language_Changer_Manager::Instance(world())->GetText("PLAY"), "Main");
}

TEST_F(LanguageManagerTest, WidgetsTranslateTheirAuthoredTextEachTimeTheyAreShown) {
  StoreLanguage(7);
  Language_Changer_Manager& manager = ShippedManager();
  engine::UiText& text = AddTranslatedText("KICK");
  EXPECT_EQ(text.get_text(), "Đá");
  StoreLanguage(9);
  manager.language_has_been_changed();
  // Hiding and showing makes the widget look its text up again. Had it used the shown "Đá" as the
  // key, the Japanese file would have no entry and "Đá" would stay.
  text.object().set_active(false);
  text.object().set_active(true);
  // Looked up by the English it was authored with, not by the Vietnamese shown before.
  EXPECT_EQ(text.get_text(), "キック");
  // Keeps the authored key, because the text component itself now holds the translation.
  EXPECT_EQ(text.get_component<game::Langauge_Changer_UI_Text>()->temp, "KICK");
}

TEST_F(LanguageManagerTest, ALabelOnScreenShowsTheNewLanguageAsSoonAsItIsPicked) {
  StoreLanguage(7);
  Language_Changer_Manager& manager = ShippedManager();
  engine::UiText& text = AddTranslatedText("KICK");
  ASSERT_EQ(text.get_text(), "Đá");
  StoreLanguage(9);
  manager.language_has_been_changed();
  EXPECT_EQ(text.get_text(), "キック") << "without being hidden and shown again";
  // Hidden during the next change, so the label has to catch up when it is shown.
  text.object().set_active(false);
  StoreLanguage(6);
  manager.language_has_been_changed();
  text.object().set_active(true);
  EXPECT_EQ(text.get_text(), "Patada") << "a hidden one as it shows";
}

// The English keys of every label the shipped scenes translate through the language files.
void CollectTranslatedKeys(const engine::SceneObject& o, std::set<std::string>& keys) {
  // Walks the object and all its descendants, hidden ones included. It reads the text as it stands
  // in the component, so it gives English keys only as long as nothing has been translated. The
  // set merges labels that share a key.
  const auto* text = o.get_component<engine::UiText>();
  if (text && o.get_component<game::Langauge_Changer_UI_Text>()) keys.insert(text->text);
  for (const engine::SceneObject* child : o.children())
    CollectTranslatedKeys(*child, keys);
}

TEST_F(LanguageManagerTest, EveryLabelTheShippedScenesTranslateIsInEveryLanguageFile) {
  // Real scenes need all the game's systems, not just the preferences the fixture adds, so the
  // engine is built anew.
  make_engine(game_assets());
  install_game_systems();
  // Keys as authored: nothing has been translated yet while no language is stored.
  std::set<std::string> keys = {std::string(game::rate_us_check::kRateText),
                                std::string(game::rate_us_check::kMoreGamesText)};
  for (const char* scene : {"main_menu", "1"}) {
    ASSERT_TRUE(world().load_scene(scene));
    for (const engine::SceneObject* root : world().root_objects())
      CollectTranslatedKeys(*root, keys);
  }
  // Guards against passing on nothing: two keys were put in by hand, so at least seven more must
  // have come from the scenes.
  ASSERT_GT(keys.size(), 8u);
  // The manager that woke with the scenes is used, since a second one would remove itself.
  Language_Changer_Manager* kept = Language_Changer_Manager::Instance(world());
  ASSERT_NE(kept, nullptr) << "the scenes bring the manager";
  Language_Changer_Manager& manager = *kept;
  for (int language = 1; language <= 9; ++language) {
    SCOPED_TRACE(language);
    StoreLanguage(language);
    // One manager goes through all nine languages. The dictionary is then asked directly, because
    // GetText() would hide a missing key behind its fallback.
    manager.language_has_been_changed();
    for (const std::string& key : keys)
      EXPECT_TRUE(manager.key_text_dictionary.count(key)) << key;
  }
}

// Labels with words that no language changes: names of fighters, games and languages, the word
// mark.
bool KeptAsWritten(const std::string& text) {
  // Compares the whole text, case included: "TANK" is exempt, but "Tank" or "TANK 2" is not.
  static const std::set<std::string> names = {
      "RAY",        "JADE",        "TANK",        "SMG",
      "STREET",     "BRAWL",       "BLOCK TOWER", "BOXING STAR",
      "CITY DRIFT", "STREET KART", "NINJA DASH",  "English",
      "Español",    "Türkçe",      "Tiếng Việt",  "Bahasa Indonesia"};
  return names.count(text) > 0;
}

bool HasWords(const std::string& text) {
  // A word is two ASCII letters side by side: "OK" counts, "x2" and "99%" do not. Writing i + 1 <
  // size() also handles the empty string, where size() - 1 would wrap round. The cast is needed
  // because std::isalpha is undefined for negative values, which UTF-8 bytes can give where char
  // is signed.
  for (size_t i = 0; i + 1 < text.size(); ++i)
    if (std::isalpha(static_cast<unsigned char>(text[i])) &&
        std::isalpha(static_cast<unsigned char>(text[i + 1])))
      return true;
  return false;
}

void CollectUntranslatedLabels(const engine::SceneObject& o, std::vector<std::string>& out) {
  // A label counts as translated if it has either kind of widget: the one that asks the manager or
  // the one that uses the word table. What is left is noted as "object name: text", so a failure
  // tells where to look.
  const auto* text = o.get_component<engine::UiText>();
  const bool translated = o.get_component<game::Langauge_Changer_UI_Text>() ||
                          o.get_component<game::Language_Changer>();
  if (text && !translated && HasWords(text->text) && !KeptAsWritten(text->text))
    out.push_back(o.name() + ": " + text->text);
  for (const engine::SceneObject* child : o.children())
    CollectUntranslatedLabels(*child, out);
}

TEST_F(LanguageManagerTest, EveryLabelWithWordsInTheShippedScenesIsTranslated) {
  make_engine(game_assets());
  install_game_systems();
  for (const char* scene : {"main_menu", "1"}) {
    SCOPED_TRACE(scene);
    ASSERT_TRUE(world().load_scene(scene));
    // Starts empty for each scene, so the failure message lists the labels of that scene alone.
    std::vector<std::string> untranslated;
    for (const engine::SceneObject* root : world().root_objects())
      CollectUntranslatedLabels(*root, untranslated);
    // The thunder's caption is the power's own "Throw" and countdown, written while it runs.
    std::erase_if(untranslated, [](const std::string& s) { return s == "Label: THUNDER"; });
    EXPECT_TRUE(untranslated.empty()) << testing::PrintToString(untranslated);
  }
}

TEST_F(LanguageManagerTest, WithoutAManagerWidgetsKeepTheirText) {
  // A language is stored, so the missing manager is the one reason for the text to stay English.
  StoreLanguage(4);
  EXPECT_EQ(AddTranslatedText("KICK").get_text(), "KICK");
}

// Runs the manager on files written by the test into a temporary folder, to show that a faulty
// file is logged and that lookups fall back to the key.
class LanguageFileFaultTest : public LanguageManagerTest {
 protected:
  // The base constructor has already built a world on the game's assets; this one replaces it.
  // assets_ can be used here because members are constructed before the constructor's body runs.
  LanguageFileFaultTest() { NewWorld(assets_.root()); }
  TempAssets assets_;
};

TEST_F(LanguageFileFaultTest, FaultyFilesAreReportedAndFallBack) {
  // Reading stops at the second "A": the first "A" and "B" are kept, and "C", which comes after
  // the repeat, is not reached.
  assets_.write("lang/repeat.xml", R"(<Language ID="1" LANG="English">
      <Text key="A">first</Text><Text key="B">second</Text><Text key="A">again</Text>
      <Text key="C">never read</Text></Language>)");
  // Well-formed, but its ID says 3 while the case below puts it at position 2.
  assets_.write("lang/wrong_id.xml",
                R"(<Language ID="3" LANG="Turkish"><T key="A">a</T></Language>)");
  assets_.write("lang/broken.xml", R"(<Language ID="3"><T key="A">a</Language>)");

  StoreLanguage(1);
  Language_Changer_Manager& repeat = ManagerWith({"", "lang/repeat.xml"});
  EXPECT_EQ(repeat.GetText("B"), "second");  // read before the repeat
  EXPECT_EQ(repeat.GetText("A"), "first");
  EXPECT_EQ(repeat.GetText("C"), "C");
  EXPECT_TRUE(log().contains("lang/repeat.xml: the key \"A\" is given twice"));

  const struct {
    std::vector<std::string> files;
    int language;
    const char* logged;
  } cases[] = {
      {{"", "", "lang/wrong_id.xml"}, 2, "lang/wrong_id.xml: ID 3 stands at position 2"},
      {{"", "", "", "lang/broken.xml"}, 3, "lang/broken.xml:1:"},
      {{"", "lang/missing.xml"}, 1, "language file lang/missing.xml cannot be read"},
      {{""}, 5, nullptr},  // no file for that language: English, nothing to report
  };
  // The same manager takes each list in turn, so a case also shows that a failed load leaves
  // nothing of the one before.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.language);
    StoreLanguage(c.language);
    repeat.languageFiles = c.files;
    repeat.language_has_been_changed();
    // The result "A" rules out both other sources: "first" would come from the repeat file loaded
    // earlier, and "a" from the rejected file.
    EXPECT_EQ(repeat.GetText("A"), "A");
    // For the case without a message just the fallback text is checked. Its list has one entry, so
    // position 5 lies past the end.
    if (c.logged) {
      EXPECT_TRUE(log().contains(c.logged)) << c.logged;
    }
  }
}

}  // namespace
