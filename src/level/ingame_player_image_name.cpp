/*
 * Puts the selected fighter's texture and name on the HUD, using one number from game_data as the
 * index into two parallel lists; each run reads it again, so a changed selection shows.
 */
#include "level/ingame_player_image_name.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "progress/game_data.h"

namespace game {

void Ingame_Player_Image_Name::bind(engine::TypeBuilder<Ingame_Player_Image_Name>& type) {
  type.field("Players_Images", &Ingame_Player_Image_Name::Players_Images,
             "portrait textures by fighter number")
      .field("Players_Names", &Ingame_Player_Image_Name::Players_Names, "names by fighter number")
      .field("Player_Name_Text", &Ingame_Player_Image_Name::Player_Name_Text)
      .field("character_number", &Ingame_Player_Image_Name::character_number)
      .field("image_Component", &Ingame_Player_Image_Name::image_Component);
}

void Ingame_Player_Image_Name::ShowSelectedFighter() {
  // Entry 1 stands for the whole setup: if it is blank in either list, or no text is wired, the
  // portrait keeps what it already shows.
  const bool authored = Players_Images.size() > 1 && !Players_Images[1].empty() &&
                        Players_Names.size() > 1 && !Players_Names[1].empty() && Player_Name_Text;
  if (!authored) return;
  character_number = game_data::Instance(engine()).get_ist_character_no();
  const auto n = static_cast<size_t>(character_number);
  // Both lists must reach the number: with 4 images and 3 names, fighter 3 is refused, and picture
  // and name both stay unchanged.
  if (character_number < 0 || n >= Players_Images.size() || n >= Players_Names.size()) {
    engine().log().once(
        engine::LogLevel::kWarning,
        "Ingame_Player_Image_Name: no portrait for fighter " + std::to_string(character_number));
    return;
  }
  if (!image_Component) image_Component = get_component<engine::UiImage>();
  if (engine::UiImage* image = image_Component.get()) image->texture = Players_Images[n];
  Player_Name_Text->set_text(Players_Names[n]);
}

void register_ingame_player_image_name_types(engine::TypeRegistry& registry) {
  registry.add<Ingame_Player_Image_Name>();
}

}  // namespace game
