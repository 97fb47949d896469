#pragma once
// Fade_Manager_F, the full-screen black fade of a level: blends its image from transparent to
// opaque black (showing) or back over `duration` seconds of game time. When the blend runs past
// either end the fade object switches itself off and tells the level manager ("g_w_c" to the object
// tagged "ingamegui"), which is how the win is announced once the screen is black.

#include <string_view>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/type_registry.h"
#include "engine/ui/ui_image.h"

namespace game {

class Fade_Manager_F;

// Class-wide: the fade woken last.
struct FadeManagerStatics {
  engine::Ref<Fade_Manager_F> Instance;
};

class Fade_Manager_F : public engine::Component {
 public:
  static constexpr std::string_view kTypeName = "Fade_Manager_F";
  static void bind(engine::TypeBuilder<Fade_Manager_F>& type);

  static Fade_Manager_F* Instance(engine::Engine& engine);

  void awake() override;
  void update() override;

  // Starts a fade to black (`showing`) or back from it.
  void Fade(bool showing, float fade_duration);

  engine::Ref<engine::UiImage> fadeImage;
  bool is_in_Transition = false;
  float transition = 0;
  bool is_showing = false;
  float duration = 1;

 private:
  void Finish();
};

void register_fade_manager_types(engine::TypeRegistry& registry);

}  // namespace game
