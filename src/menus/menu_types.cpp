#include "menus/menu_types.h"

#include "menus/fake_loading.h"
#include "menus/preloadingscene.h"

namespace game {

void register_menu_types(engine::TypeRegistry& registry) {
  register_preloadingscene_types(registry);
  register_fake_loading_types(registry);
}

}  // namespace game
