#pragma once
// The HUD portrait: the selected fighter's picture and name, set when the portrait wakes, is
// shown and on its first frame. Pictures are texture paths, both lists indexed by fighter
// number (1 = the first fighter).

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/type_registry.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"

namespace game {

class Ingame_Player_Image_Name : public engine::Component {
 public:
  static constexpr std::string_view kTypeName = "Ingame_Player_Image_Name";
  static void bind(engine::TypeBuilder<Ingame_Player_Image_Name>& type);

  void awake() override { ShowSelectedFighter(); }
  void on_enable() override { ShowSelectedFighter(); }
  void start() override { ShowSelectedFighter(); }

  std::vector<std::string> Players_Images;  // texture paths by fighter number
  std::vector<std::string> Players_Names;
  engine::Ref<engine::UiText> Player_Name_Text;
  int character_number = 0;
  engine::Ref<engine::UiImage> image_Component;

 private:
  void ShowSelectedFighter();
};

void register_ingame_player_image_name_types(engine::TypeRegistry& registry);

}  // namespace game
