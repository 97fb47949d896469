#pragma once
// UiTransition: a panel or pop-up that fades and grows in when it shows and fades out when it
// hides, on real time, so that the pause panel moves while the game stands still. It is
// drawing only: its buttons take touches from the first frame, and whatever hides the panel
// (any code that switches it off) hides it at once for touches while the UI keeps drawing its
// last picture fading away for `fade_out` seconds.
//
// A panel that dims the whole screen behind a card fades as a whole and grows only the card
// (`scale_child`), so the dimming never shows its edges.

#include <string_view>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/type_registry.h"
#include "engine/ui/ui_draw_list.h"

namespace engine {

class UiTransition : public Component {
 public:
  static constexpr std::string_view kTypeName = "UiTransition";
  static void bind(TypeBuilder<UiTransition>& type);

  void on_enable() override;
  void on_disable() override;

  // 0 just shown .. 1 fully in, at real time `now`.
  float progress(double now) const;
  // What the panel and everything on it get now.
  UiTint tint(double now) const;
  // The drawn size of the scaled object (this one, or `scale_child`) now.
  float scale(double now) const;
  // The object that grows in: `scale_child` if set, else this one.
  const SceneObject* scaled_object() const;

  float fade_in = 0.2f;    // seconds
  float fade_out = 0.15f;  // seconds; 0 hides at once
  float scale_from = 0.9f;
  ObjectRef scale_child;

 private:
  double shown_at_ = -1;  // real time it showed; below 0: shown with the scene, already in
};

}  // namespace engine
