#pragma once
// FighterHudLinks, on the level HUD beside IngameGui: what of the level the fighter's combat
// points at but cannot name itself, since the fighter comes from a template made at level start:
// the HUD's attack and defend buttons, whose touches the running strikes switch off and on, and
// the level's cinematic cameras. PlayerCombat takes them from here when it starts.

#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/type_registry.h"

namespace game {

class FighterHudLinks : public engine::Component {
 public:
  static constexpr std::string_view kTypeName = "FighterHudLinks";
  static void bind(engine::TypeBuilder<FighterHudLinks>& type);

  // The links of the running level's HUD (the object tagged "ingamegui"), if it has them.
  static const FighterHudLinks* Find(engine::Engine& engine);

  engine::ObjectRef Button_HIT;
  engine::ObjectRef dEFEND_bTN;
  engine::ObjectRef SecondCamera;  // the cinematic rig, set down by the fighter when it cuts in
  engine::ObjectRef MainCamera;
  std::vector<engine::ObjectRef> Second_Cams_Left;  // for a fighter facing Left (+x)
  std::vector<engine::ObjectRef> SecondCams_Right;
};

void register_fighter_hud_links_types(engine::TypeRegistry& registry);

}  // namespace game
