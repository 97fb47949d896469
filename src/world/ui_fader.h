#pragma once
// UIFader: a full-screen image faded in (opaque to clear, then switched off) or out (clear to
// opaque, left on) over a duration after a delay. The restart paths (a kill box, the older menu
// screens) and the intro's fader use it to cover a scene change; only the image's alpha moves.

#include <string_view>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/routine.h"
#include "engine/core/type_registry.h"
#include "engine/ui/ui_image.h"

namespace game {

enum class FADE { FadeIn = 0, FadeOut = 1 };

class UIFader : public engine::Component {
 public:
  static constexpr std::string_view kTypeName = "UIFader";
  static void bind(engine::TypeBuilder<UIFader>& type);

  // Starts a fade after `StartDelay` game seconds; a fade already running is replaced.
  void Fade(FADE fadeDir, float fadeDuration, float StartDelay);
  // One-argument forms for clip events: fade in or out over the given seconds, at once.
  void FadeInOver(float seconds);
  void FadeOutOver(float seconds);

  engine::Ref<engine::UiImage> img;
  // Fades by real time, so that it also covers a paused game (a restart from the pause panel).
  bool unscaled_time = false;

 private:
  engine::Routine Run(FADE dir, float duration, float delay);
  void SetAlpha(float alpha);
};

void register_ui_fader_types(engine::TypeRegistry& registry);

}  // namespace game
