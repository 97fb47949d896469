/*
 * Holds the scene objects a fighter needs from the level, filled in through the bound fields, and
 * lets code that has only the engine reach them. Find() goes from the tag to the HUD object and
 * from there to this component.
 */
#include "level/fighter_hud_links.h"

#include "engine/core/engine.h"
#include "engine/core/scene_object.h"

namespace game {

void FighterHudLinks::bind(engine::TypeBuilder<FighterHudLinks>& type) {
  type.field("Button_HIT", &FighterHudLinks::Button_HIT, "the HUD's attack button")
      .field("dEFEND_bTN", &FighterHudLinks::dEFEND_bTN, "the HUD's defend button")
      .field("SecondCamera", &FighterHudLinks::SecondCamera,
             "the cinematic cameras' rig, moved to the fighter when it cuts in")
      .field("MainCamera", &FighterHudLinks::MainCamera, "the level camera")
      .field("Second_Cams_Left", &FighterHudLinks::Second_Cams_Left,
             "cinematic cameras for a fighter facing +x")
      .field("SecondCams_Right", &FighterHudLinks::SecondCams_Right,
             "cinematic cameras for a fighter facing -x");
}

// Returns null when no object has the tag or the tagged one lacks this component, so check before
// use. The caller does not own the result.
const FighterHudLinks* FighterHudLinks::Find(engine::Engine& engine) {
  engine::SceneObject* hud = engine.find_with_tag("ingamegui");
  return hud ? hud->get_component<FighterHudLinks>() : nullptr;
}

void register_fighter_hud_links_types(engine::TypeRegistry& registry) {
  registry.add<FighterHudLinks>();
}

}  // namespace game
