#pragma once
// The language dictionary: one kept-alive manager that loads the XML language file of the
// chosen language and translates English texts into it (GetText). The file for language
// number k stands at position k of `languageFiles` (paths under the content folder; position
// 0, no language chosen, normally has none). A language file looks like
//
//   <Language ID="4" LANG="Russian">
//     <Text key="RATE US">оцените нас</Text>       (any element name; "key" is the English)
//   </Language>
//
// A manager created while another is kept removes itself, so a scene that carries one can be
// loaded again and again. Lookups that find no translation give the key back (release) or
// "Undefined" (development builds, so untranslated texts stand out).

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/type_registry.h"

namespace game {

class Language_Changer_Manager;

// Class-wide: whether a manager has been kept, and the one that serves lookups.
struct LanguageChangerManagerStatics {
  bool objCreated = false;
  engine::Ref<Language_Changer_Manager> instance;
};

class Language_Changer_Manager : public engine::Component {
 public:
  static constexpr std::string_view kTypeName = "Language_Changer_Manager";
  static void bind(engine::TypeBuilder<Language_Changer_Manager>& type);

  // The serving manager, or nullptr.
  static Language_Changer_Manager* Instance(engine::Engine& engine);

  void awake() override;

  // The translation of `key` into the stored language (shaped for Arabic), or the fallback.
  std::string GetText(const std::string& key);
  // Reloads the dictionary for the language now stored.
  void language_has_been_changed();

  std::vector<std::string> languageFiles;
  int Current_Language_Number = 0;
  std::map<int, std::string> lang_dictionary;              // the loaded file's ID → LANG
  std::map<std::string, std::string> key_text_dictionary;  // English text → translation

 private:
  void LoadDictionary();
  void ReadLanguageFile(const std::string& path);
  std::string Fallback(const std::string& key) const;
};

void register_language_changer_manager_types(engine::TypeRegistry& registry);

}  // namespace game
