// Data assets are content that may be broken: any bytes given as the settings asset and as a
// word table load what can be read over the defaults, and the settings come out usable.

#include <cmath>
#include <cstdlib>

#include "engine/core/engine.h"
#include "engine/core/type_registry.h"
#include "fuzz_support.h"
#include "game_types.h"
#include "localisation/language_word_table.h"
#include "units/game_settings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool registered = [] {
    game::register_game_types(engine::TypeRegistry::global());
    return true;
  }();
  (void)registered;
  const std::string_view text = fuzz::as_text(data, size);
  fuzz::write_file("data/GameSettings.json", text);
  fuzz::write_file("data/words/English.json", text);
  fuzz::write_file("data/words/Arabic.json", text);

  engine::EngineOptions options;
  options.assets_root = fuzz::scratch_folder();
  engine::Engine engine(std::move(options));
  engine.log().set_stderr(false);
  if (const auto settings = game::GameSettings::Load(engine)) {
    const bool usable = settings->timeScale > 0 && std::isfinite(settings->timeScale) &&
                        settings->framerate > 0 && settings->MusicVolume >= 0 &&
                        settings->MusicVolume <= 1 && settings->SFXVolume >= 0 &&
                        settings->SFXVolume <= 1;
    if (!usable) std::abort();
  }
  for (int language : {game::kEnglish, game::kArabic}) {
    game::WithLanguageTable(engine, language, [](auto& table) { table.save_words(200); });
  }
  return 0;
}
