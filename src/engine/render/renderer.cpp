#include "engine/render/renderer.h"

#include "engine/render/camera_views.h"
#include "engine/render/render_world.h"

namespace engine {

bool Renderer::is_visible() const {
  if (!is_active_and_enabled()) return false;
  if (watched_) return visible_;
  auto& self = const_cast<Renderer&>(*this);
  self.watch_visibility();
  RenderWorld& world = RenderWorld::of(engine());
  // Not yet through a pass reads as unseen, the way a watched one does.
  if (!fresh_ && decided_in_pass_ != world.passes) visible_ = CameraViews(world).see(*this);
  return visible_;
}

void Renderer::watch_visibility() {
  watched_ = true;
  if (listed_) RenderWorld::of(engine()).watched.add(this);
}

void Renderer::decide(bool seen, uint64_t pass) {
  visible_ = seen;
  fresh_ = false;
  decided_in_pass_ = pass;
}

void Renderer::on_enable() {
  // listed_ says whether the renderer is in the lists already, so joining needs no search.
  const bool was_listed = listed_;
  listed_ = true;
  fresh_ = true;
  RenderWorld& world = RenderWorld::of(engine());
  if (!was_listed) world.renderers.add_absent(this);
  world.fresh.push_back(this);
  if (watched_) world.watched.add(this);
}

void Renderer::on_disable() {
  // Only a watched renderer is in the watched list, and only a fresh one in the fresh list
  // (a pass decides every fresh one and empties the list).
  const bool was_fresh = fresh_;
  listed_ = false;
  fresh_ = false;
  visible_ = false;
  RenderWorld& world = RenderWorld::of(engine());
  world.renderers.remove(this);
  if (watched_) world.watched.remove(this);
  if (was_fresh) std::erase(world.fresh, this);
}

}  // namespace engine
