// Language files are content that may be broken: any bytes given as the file of the stored
// language leave a dictionary that answers every lookup (with the translation or the fallback)
// and a log line for what could not be used.

#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/core/type_registry.h"
#include "engine/platform/preferences.h"
#include "fuzz_support.h"
#include "game_types.h"
#include "localisation/language_changer_manager.h"
#include "localisation/language_word_table.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool registered = [] {
    game::register_game_types(engine::TypeRegistry::global());
    return true;
  }();
  (void)registered;
  fuzz::write_file("lang/fuzz.xml", fuzz::as_text(data, size));

  engine::EngineOptions options;
  options.assets_root = fuzz::scratch_folder();
  engine::Engine engine(std::move(options));
  engine.log().set_stderr(false);
  engine.add_system(engine::Preferences::in_memory(engine.log()));
  for (int language : {game::kEnglish, game::kArabic}) {
    engine::preferences(engine).set_int("language_selected", language);
    engine::SceneObject& object = engine.create_object("languages");
    object.set_active(false);
    auto& manager = object.add_component<game::Language_Changer_Manager>();
    manager.languageFiles.assign(game::kLastLanguage + 1, "lang/fuzz.xml");
    object.set_active(true);
    for (const char* key : {"Play", "Settings", "", "Level Completed"})
      manager.GetText(key);
    engine.destroy(object);
    engine.run_frame();
  }
  return 0;
}
