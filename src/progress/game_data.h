#pragma once
// The one shared object that carries the player's choices from the menus into a level: the
// level to play (in memory, 1 on every run) and the persisted fighter, weapon and highest
// unlocked level. Found or created on first use and kept across scene changes.

#include <string_view>

#include "engine/core/type_registry.h"
#include "progress/singleton.h"

namespace game {

class game_data : public Singleton<game_data> {
 public:
  static constexpr std::string_view kTypeName = "game_data";
  static void bind(engine::TypeBuilder<game_data>& type);

  // The shared instance of the running game.
  static game_data& Instance(engine::Engine& engine) { return mInstance(engine); }

  // The levels of the game; the level grids show one button for each.
  static constexpr int kLevelCount = 21;

  // The level chosen for play; not the highest unlocked level (get_level_no).
  int level_no = 1;

  // Each getter stores its default (1) first when the key is missing.
  int get_ist_character_no();
  void set_ist_character_no(int character_number);
  int get_ist_weapon_no();
  void set_ist_weapon_no(int weapon_number);
  int get_level_no();
  void set_level_no(int unlocked_level);
};

// game_data, the in-level item counts and the stored-count labels.
void register_progress_types(engine::TypeRegistry& registry);

}  // namespace game
