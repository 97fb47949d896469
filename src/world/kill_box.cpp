#include "world/kill_box.h"

#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/physics/collider.h"
#include "engine/platform/scene_loader.h"
#include "world/ui_fader.h"

namespace game {

namespace {
constexpr float kRestartFadeSeconds = 0.7f;
}

void KillBox::bind(engine::TypeBuilder<KillBox>& type) {
  type.field("RestartOnPlayerKill", &KillBox::RestartOnPlayerKill)
      .field("RestartOnEnemyKill", &KillBox::RestartOnEnemyKill)
      .operation("RestartLevel", &KillBox::RestartLevel);
}

void KillBox::on_trigger_enter(engine::Collider& other) {
  // The unit is the body's object, not the part of it that touched the box.
  engine::SceneObject& fallen = other.body_object();
  if (fallen.is_destroying()) return;
  const bool restart = (RestartOnPlayerKill && fallen.tag() == "Player") ||
                       (RestartOnEnemyKill && fallen.tag() == "Enemy");
  if (restart) start_routine(RestartLevel(), "RestartLevel");
  engine().destroy(fallen);
}

engine::Routine KillBox::RestartLevel() {
  // The level's screen fader covers the reload; a scene without one reloads on the next frame.
  if (UIFader* fader = engine().find_object_of_type<UIFader>()) {
    fader->Fade(FADE::FadeOut, kRestartFadeSeconds, 0);
    co_await engine::wait_seconds(kRestartFadeSeconds);
  } else {
    co_await engine::next_frame();
  }
  engine::scene_loader(engine()).load(engine().active_scene_name());
}

}  // namespace game
