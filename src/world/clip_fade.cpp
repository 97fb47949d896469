#include "world/clip_fade.h"

#include "engine/core/scene_object.h"

namespace game {

namespace {
constexpr double kCrossFadeSeconds = 0.3;
}

void fade::bind(engine::TypeBuilder<fade>& type) {
  type.field("anim", &fade::anim, "the clip player; the one on this object when unset")
      .field("anim_name", &fade::anim_name, "the clip fade_in plays")
      .operation("fade_in", &fade::fade_in);
}

void fade::start() {
  if (!anim) anim = object().get_component<engine::ClipPlayer>();
}

void fade::fade_in() {
  // Called as its object is switched on, before its start has run.
  if (!anim) start();
  if (engine::ClipPlayer* player = anim.get()) player->cross_fade(anim_name, kCrossFadeSeconds);
}

}  // namespace game
