/*
 * Supplies the rotating displays with their online test, their hiding while offline and the merge
 * of downloaded games over built-in ones. TakeDownloaded writes names and links into the display's
 * own lists but keeps the icons here, so Show chooses between the two icon sources by slot. It
 * should run before Show for downloaded games to appear.
 */
#include "promo/promoted_games.h"

#include "engine/core/component.h"
#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/platform/web_request.h"
#include "engine/ui/ui_raw_image.h"
#include "engine/ui/ui_text.h"
#include "promo/get_data_from_server.h"

namespace game {

bool PromoOnline(engine::Engine& engine) {
  auto* web = engine.system<engine::WebRequestSystem>();
  return web && web->internet_reachable();
}

void HideWhileOffline(engine::Component& display) {
  display.object().set_active(false);
  auto* web = display.engine().system<engine::WebRequestSystem>();
  // Only an unknown state is worth waiting on; a display known to be offline stays hidden.
  if (!web || web->reachability() != engine::Reachability::kUnknown) return;
  engine::Event<engine::Reachability>& changed = web->on_reachability_changed;
  // Dropping an earlier subscription first keeps a display that is hidden repeatedly from being
  // subscribed twice. The handler also unsubscribes itself, so just the first answer counts.
  changed.unsubscribe_owner(display);
  changed.subscribe(display, [&display, &changed](engine::Reachability now) {
    changed.unsubscribe_owner(display);
    if (now == engine::Reachability::kReachable) display.object().set_active(true);
  });
}

namespace {
template <class T>
const T* At(const std::vector<T>& v, int slot) {
  return slot >= 0 && slot < static_cast<int>(v.size()) ? &v[slot] : nullptr;
}
}  // namespace

// Negative slots give an empty string too, as At checks both ends.
std::string SlotEntry(const std::vector<std::string>& v, int slot) {
  const std::string* entry = At(v, slot);
  return entry ? *entry : std::string();
}

void PromotedGames::TakeDownloaded(const Get_Data_From_Server& server,
                                   const std::string& own_app_id, std::vector<std::string>& names,
                                   std::vector<std::string>& links) {
  // Six entries make slots 1 to 5 safe to index below, even when the scene supplied shorter lists.
  for (auto* v : {&names, &links})
    if (v->size() < kSlots + 1) v->resize(kSlots + 1);
  downloaded_.resize(kSlots + 1);
  for (int i = 1; i <= kSlots; ++i) {
    const engine::Image* icon = server.get_native_image(i);
    const std::string* link = At(server.native_links, i);
    // A slot is replaced only with both icon and link present, and not when the link leads to this
    // app. Otherwise its current entry stays.
    if (!icon || !link || !PromotesOtherApp(*link, own_app_id)) continue;
    downloaded_[i] = *icon;
    links[i] = *link;
    if (const std::string* name = At(server.native_names, i)) names[i] = *name;
  }
}

void PromotedGames::Show(int slot, const std::vector<std::string>& images,
                         const std::vector<std::string>& names, engine::UiRawImage* icon,
                         engine::UiText* name) const {
  if (icon) {
    const engine::Image* pixels = At(downloaded_, slot);
    if (pixels && !pixels->empty()) {
      icon->set_pixels(pixels->width, pixels->height, pixels->rgba);
    } else {
      // Earlier downloaded pixels are cleared before the built-in texture is set, since the same
      // icon serves slot after slot.
      icon->clear_pixels();
      icon->texture = SlotEntry(images, slot);
    }
  }
  if (name) name->text = SlotEntry(names, slot);
}

}  // namespace game
