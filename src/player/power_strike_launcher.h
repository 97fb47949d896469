#pragma once
// DemoScript, the launcher of the instant power strike, on the level HUD: each "StartCurrent"
// creates one fire near the fighter (or, for a flying or looping fire, in front of the launcher).

#include <string_view>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/type_registry.h"

namespace game {

class FireBaseScript;

class DemoScript : public engine::Component {
 public:
  static constexpr std::string_view kTypeName = "DemoScript";
  static void bind(engine::TypeBuilder<DemoScript>& type);

  // How far from the fighter a standing fire is lit, and in front of the launcher a looping one.
  static constexpr float kFireOffset = 5;

  void StartCurrent() { BeginEffect(); }
  void BeginEffect();

  engine::ObjectRef Fire_Prefab;  // template
  engine::ObjectRef currentPrefabObject;
  engine::Ref<FireBaseScript> currentPrefabScript;

 private:
  void Place(engine::SceneObject& fire, const FireBaseScript* timing, bool looping);
};

void register_demo_script_types(engine::TypeRegistry& registry);

}  // namespace game
