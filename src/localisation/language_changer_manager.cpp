/*
 * Loads one language's XML file into a key-to-text map and answers lookups from it. awake keeps
 * the first manager across scene loads and fills the map; language_has_been_changed fills it again
 * and refreshes the enabled labels, which call back into GetText through Instance. lang_dictionary
 * holds the ID of the loaded file, and a lookup uses the map only while that ID equals the stored
 * language number. After a new number is stored, language_has_been_changed must be called, or
 * lookups fall back.
 */
#include "localisation/language_changer_manager.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/data/asset_library.h"
#include "engine/platform/xml_document.h"
#include "localisation/language_changer.h"
#include "localisation/translated_ui_text.h"

namespace game {

namespace {
constexpr std::string_view kUndefined = "Undefined";

// The ID attribute as a language number; nullopt when it is not a plain decimal integer.
std::optional<int> ParseLanguageId(const std::optional<std::string>& id) {
  // Nine digits at most keep the value inside a 32-bit int: 999999999 fits, while ten digits could
  // overflow.
  if (!id || id->empty() || id->size() > 9) return std::nullopt;
  int value = 0;
  for (char c : *id) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
  }
  return value;
}
}  // namespace

void Language_Changer_Manager::bind(engine::TypeBuilder<Language_Changer_Manager>& type) {
  type.field("languageFiles", &Language_Changer_Manager::languageFiles,
             "XML language files under the content folder, the one for language k at k")
      .field("Current_Language_Number", &Language_Changer_Manager::Current_Language_Number)
      .operation("language_has_been_changed", &Language_Changer_Manager::language_has_been_changed);
}

Language_Changer_Manager* Language_Changer_Manager::Instance(engine::Engine& engine) {
  return engine.statics<LanguageChangerManagerStatics>().instance.get();
}

void Language_Changer_Manager::awake() {
  auto& statics = engine().statics<LanguageChangerManagerStatics>();
  // A kept manager that has since been destroyed (a test tearing the world down, say) no
  // longer serves; the next one takes its place instead of leaving every lookup untranslated.
  const bool kept_one_serves = statics.objCreated && statics.instance.get() != nullptr;
  if (kept_one_serves) {
    // The duplicate leaves before touching the statics, so the kept manager and its dictionary go
    // on serving.
    engine().destroy(object());
    return;
  }
  statics.instance = this;
  statics.objCreated = true;
  engine().mark_survives_scene_load(object());
  LoadDictionary();
}

void Language_Changer_Manager::language_has_been_changed() {
  // The dictionary comes first, because Translate reads from it.
  LoadDictionary();
  // Labels on screen as the language changes (the menu's header over the language list) show
  // the new words at once; hidden ones translate when they are shown.
  for (Langauge_Changer_UI_Text* label : engine().find_objects_of_type<Langauge_Changer_UI_Text>())
    if (label->enabled()) label->Translate();
}

void Language_Changer_Manager::LoadDictionary() {
  Current_Language_Number = StoredLanguageNumber(engine());
  // Both maps are emptied before any check, so a failed load leaves no words of the previous
  // language behind.
  key_text_dictionary.clear();
  lang_dictionary.clear();
  if (Current_Language_Number < 0 ||
      static_cast<size_t>(Current_Language_Number) >= languageFiles.size())
    return;
  const std::string& path = languageFiles[static_cast<size_t>(Current_Language_Number)];
  if (!path.empty()) ReadLanguageFile(path);
}

void Language_Changer_Manager::ReadLanguageFile(const std::string& path) {
  engine::Logger& log = engine().log();
  engine::AssetLibrary* assets = engine().assets();
  const auto text = assets ? assets->read_text(path) : std::nullopt;
  if (!text) {
    log.error("language file " + path + " cannot be read; texts stay in English");
    return;
  }
  const engine::XmlParseResult doc = engine::parse_xml(*text, path);
  if (!doc) {
    log.error(doc.error + "; texts stay in English");
    return;
  }
  if (doc.root->name != "Language") {
    log.error(path + ": the document element is <" + doc.root->name +
              ">, not <Language>; texts stay in English");
    return;
  }
  const auto id = ParseLanguageId(doc.root->attribute("ID"));
  if (!id) {
    log.error(path + ": <Language> has no numeric ID; texts stay in English");
    return;
  }
  // A mismatch does not stop the reading: the entries are still loaded, but under the file's own
  // ID. With ID 5 at position 4, lang_dictionary holds 5, GetText looks for 4 and falls back.
  if (*id != Current_Language_Number)
    log.warning(path + ": ID " + std::to_string(*id) + " stands at position " +
                std::to_string(Current_Language_Number) +
                " of the language files; its texts "
                "are not used");
  lang_dictionary[*id] = doc.root->attribute("LANG").value_or("");
  for (const engine::XmlElement& entry : doc.root->children) {
    // Entries without a key attribute share the empty key, so a second one counts as a repeat.
    const std::string key = entry.attribute("key").value_or("");
    // emplace does not overwrite, so the first text for a key is the one kept.
    if (!key_text_dictionary.emplace(key, entry.text).second) {
      // Keys must be unique; what was read before the repeat stays usable.
      log.error(path + ": the key \"" + key + "\" is given twice; the texts after it are not read");
      return;
    }
  }
}

std::string Language_Changer_Manager::GetText(const std::string& key) {
  // Read afresh, so a language stored since the last load is noticed and its lookups do not get
  // the old language's words.
  Current_Language_Number = StoredLanguageNumber(engine());
  if (lang_dictionary.count(Current_Language_Number)) {
    if (auto it = key_text_dictionary.find(key); it != key_text_dictionary.end())
      return DisplayText(it->second, Current_Language_Number);
  }
  return Fallback(key);
}

std::string Language_Changer_Manager::Fallback(const std::string& key) const {
  return engine().log().development() ? std::string(kUndefined) : key;
}

void register_language_changer_manager_types(engine::TypeRegistry& registry) {
  registry.add<Language_Changer_Manager>();
}

}  // namespace game
