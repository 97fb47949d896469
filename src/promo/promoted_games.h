#pragma once
// The promoted games a rotating display shows (the promotional banner and the icon tiles):
// built-in entries by slot, set in the scene, over which the downloaded native games are laid
// when their icon arrived and their link names another app. Also the online test every
// promotion display makes before it shows.

#include <string>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/image.h"

namespace engine {
class Component;
class Engine;
class UiRawImage;
class UiText;
}  // namespace engine

namespace game {

class Get_Data_From_Server;

// Whether the device is known to reach the internet (unknown counts as offline), as the web
// requests have learnt it; false in a run without web requests.
bool PromoOnline(engine::Engine& engine);
// Hides a display that found the device offline. When nothing has been heard from the network
// yet (a menu that wakes before the promotion's first answer), it comes back as soon as an
// answer shows the device online, instead of staying hidden for the whole visit.
void HideWhileOffline(engine::Component& display);

// The built-in entries live on the display component (game_images, game_names, games_links,
// by slot 0..5); this keeps the downloaded icons laid over them.
class PromotedGames {
 public:
  // Slot 0 stays unused: slots 1..5 are the ones shown.
  static constexpr int kSlots = 5;

  // Lays the downloaded native games over the built-in entries (see the file comment).
  void TakeDownloaded(const Get_Data_From_Server& server, const std::string& own_app_id,
                      std::vector<std::string>& names, std::vector<std::string>& links);
  // Shows slot `slot` on the icon and the name label (either may be unset).
  void Show(int slot, const std::vector<std::string>& images, const std::vector<std::string>& names,
            engine::UiRawImage* icon, engine::UiText* name) const;

 private:
  std::vector<engine::Image> downloaded_;  // by slot; empty where the built-in entry stands
};

// The entry of `v` at `slot`, or "" beyond its end.
std::string SlotEntry(const std::vector<std::string>& v, int slot);

}  // namespace game
