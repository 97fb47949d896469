/*
 * Each update turns the hiding screens and the stored choice into one wanted number, 0 for none,
 * and switches the models only when it differs from the number last shown.
 */
#include "progress/menu_fighter_stand.h"

#include "engine/core/scene_object.h"
#include "progress/game_data.h"

namespace game {

void MenuFighterStand::bind(engine::TypeBuilder<MenuFighterStand>& type) {
  type.field("models", &MenuFighterStand::models,
             "the fighters' models by fighter number (index 0 unused)")
      .field("hidden_while", &MenuFighterStand::hidden_while,
             "screens that hide the stand while open");
}

bool MenuFighterStand::Hidden() const {
  for (const engine::ObjectRef& screen : hidden_while) {
    // An empty reference is skipped, and a screen under an inactive parent counts as closed.
    if (const engine::SceneObject* o = screen.get(); o && o->active_in_hierarchy()) return true;
  }
  return false;
}

void MenuFighterStand::update() {
  // Followed every frame: the fighter screen changes the choice, and the screens come and go.
  const int fighter = Hidden() ? 0 : game_data::Instance(engine()).get_ist_character_no();
  // shown_ starts at -1, which neither 0 nor a fighter number equals, so the first update sets the
  // models whatever state the scene gave them.
  if (fighter != shown_) Show(fighter);
}

void MenuFighterStand::Show(int fighter) {
  shown_ = fighter;
  for (size_t i = 0; i < models.size(); ++i)
    engine::set_active(models[i], static_cast<int>(i) == fighter);
}

void register_menu_fighter_stand_types(engine::TypeRegistry& registry) {
  registry.add<MenuFighterStand>();
}

}  // namespace game
