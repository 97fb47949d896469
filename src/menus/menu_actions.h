#pragma once
// The small moves every menu screen makes (besides engine::set_active): ask whether a panel is
// showing, and play the button click on the main camera ("Click", received by its
// playFX; a camera without one stays silent).

#include <string_view>

#include "engine/core/engine.h"
#include "engine/core/handle.h"
#include "engine/core/scene_object.h"
#include "engine/render/camera.h"

namespace game::menu_actions {

inline bool IsShown(const engine::ObjectRef& panel) {
  const engine::SceneObject* o = panel.get();
  return o && o->active_in_hierarchy();
}

inline void SendToMainCamera(engine::Engine& engine, std::string_view message) {
  if (engine::Camera* camera = engine::Camera::main(engine)) camera->object().send_message(message);
}

inline void Click(engine::Engine& engine) {
  SendToMainCamera(engine, "Click");
}

}  // namespace game::menu_actions
