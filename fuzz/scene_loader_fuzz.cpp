// Scene and template files are content that may be broken: any bytes must load what can be
// understood, report the rest and leave an engine that still runs a frame and shuts down.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/core/engine.h"
#include "engine/core/type_registry.h"
#include "engine/data/content_loader.h"
#include "game_types.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool registered = [] {
    game::register_game_types(engine::TypeRegistry::global());
    return true;
  }();
  (void)registered;
  const std::string_view text(reinterpret_cast<const char*>(data), size);

  engine::Engine engine;
  engine.log().set_stderr(false);
  engine.content().load_scene_text(text, "fuzz_scene.json");
  if (engine::SceneObject* prototype =
          engine.content().load_template_text(text, "fuzz_template.json")) {
    engine.instantiate(*prototype);
  }
  engine.run_frame();
  return 0;
}
