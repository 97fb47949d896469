#pragma once
// show_values, a label that shows one stored count: the coins, medic kits, power strikes or butt
// kicks. It reads all four when it wakes and shows its own on waking, on each showing and on its
// first frame; screens that change a count call `show` on every label of the scene.

#include <string_view>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/type_registry.h"
#include "engine/ui/ui_text.h"

namespace game {

enum class value_type { coins = 0, medic = 1, power = 2, buttkick = 3 };

class show_values : public engine::Component {
 public:
  static constexpr std::string_view kTypeName = "show_values";
  static void bind(engine::TypeBuilder<show_values>& type);

  void awake() override;
  void on_enable() override { show(); }
  void start() override { show(); }

  // Reads the stored count of `type` and shows it.
  void show();
  // Every value label of the scene shows its count again.
  static void ShowAll(engine::Engine& engine);

  value_type type = value_type::coins;
  engine::Ref<engine::UiText> text;
  int coins_count = 0;
  int medic = 0;
  int power = 0;
  int buttkick = 0;

 private:
  void ReadAll();
};

void register_show_values_types(engine::TypeRegistry& registry);

}  // namespace game
