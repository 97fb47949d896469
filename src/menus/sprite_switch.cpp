/*
 * Colours the text under two labels from one stored mute flag. start picks the music or sound key
 * by isMusic, while the two swap operations name their key outright, whatever isMusic says; all
 * three end in ShowStateOf. The flag is only read here, so a caller has to store a new state
 * before calling a swap.
 */
#include "menus/sprite_switch.h"

#include "engine/core/engine.h"
#include "engine/platform/preferences.h"
#include "engine/ui/ui_text.h"
#include "progress/pref_keys.h"

namespace game {

namespace {

constexpr engine::Color kInForce{0, 1, 0, 1};
constexpr engine::Color kNotInForce = engine::Color::white();

// A label that is unset, gone or without a text is skipped, and the other one is still coloured.
void Colour(const engine::ObjectRef& label, const engine::Color& colour) {
  engine::SceneObject* o = label.get();
  if (auto* text = o ? o->get_component_in_children<engine::UiText>(true) : nullptr)
    text->color = colour;
}

}  // namespace

void sprite_switch::bind(engine::TypeBuilder<sprite_switch>& type) {
  type.field("ON", &sprite_switch::ON, "the \"on\" label; its child text is coloured")
      .field("OFF", &sprite_switch::OFF, "the \"off\" label; its child text is coloured")
      .field("isMusic", &sprite_switch::isMusic, "true: the music state; false: the sound state")
      .operation("sprite_swap", &sprite_switch::sprite_swap)
      .operation("sprite_swap2", &sprite_switch::sprite_swap2);
}

void sprite_switch::start() {
  ShowStateOf(isMusic ? pref_keys::kMusic : pref_keys::kSound);
}

void sprite_switch::sprite_swap() {
  ShowStateOf(pref_keys::kMusic);
}

void sprite_switch::sprite_swap2() {
  ShowStateOf(pref_keys::kSound);
}

void sprite_switch::ShowStateOf(std::string_view key) {
  // Only the exact text "yes" counts as muted; any other stored text shows as playing.
  const bool muted = engine::preferences(engine()).get_string(key) == "yes";
  Colour(ON, muted ? kNotInForce : kInForce);
  Colour(OFF, muted ? kInForce : kNotInForce);
}

void register_sprite_switch_types(engine::TypeRegistry& registry) {
  registry.add<sprite_switch>();
}

}  // namespace game
