#pragma once
// The item store panel: three category tabs (medic kits, power strikes, butt kicks) with pack
// offers bought with coins. Inside a level (a fighter exists) it is a modal pause: game time
// stands still while it shows and runs again when it hides.

#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/type_registry.h"
#include "engine/ui/ui_image.h"

namespace game {

class store_selection : public engine::Component {
 public:
  static constexpr std::string_view kTypeName = "store_selection";
  static void bind(engine::TypeBuilder<store_selection>& type);

  // Tab numbers; index 0 of `Panels` is unused.
  static constexpr int kMedicTab = 1;
  static constexpr int kPowerTab = 2;
  static constexpr int kButtKickTab = 3;

  void awake() override;
  void start() override;
  void on_enable() override;
  void on_disable() override;

  // Buy the pack offered by the clicked button's purchase_meta.
  void buy_medic_pack(engine::ObjectRef obj_clicked);
  void buy_power_pack(engine::ObjectRef obj_clicked);
  void buy_Butt_Kick(engine::ObjectRef obj_clicked);

  // Highlight tab `no` and show its offers.
  void button_item_clicked(int no);
  // Show every offer of category `no`.
  void open(int no);
  // Show only offer `no` of a category.
  void open_power(int no);
  void open_medic(int no);
  // Hide every offer and take the highlight off every tab.
  void disable_All();
  // Hide every offer of the three categories.
  void dis_all_panels();
  void back_pressed();
  // Read the balance and the three counts again and refresh every display of them.
  void get_count_of_items();

  std::vector<engine::ObjectRef> medic_panels;
  std::vector<engine::ObjectRef> power_panels;
  std::vector<engine::ObjectRef> Butt_Kick_Panels;
  std::vector<engine::Ref<engine::UiImage>> Panels;
  // Hidden sample images whose look (texture, rectangle, colour) a tab takes on.
  engine::Ref<engine::UiImage> Selected_Sprite;
  engine::Ref<engine::UiImage> Normal_Sprite;
  int previous_num = -1;
  std::vector<engine::ObjectRef> btns_main;
  engine::ObjectRef nec_panel;
  bool is_game_play = false;
  int total_coins = 0;
  int total_medi_pack = 0;
  int total_power_pack = 0;
  int total_Butt_Kicks = 0;

 private:
  void BuyPack(const engine::ObjectRef& obj_clicked, std::string_view key, int& count);
  void SetTabLook(int no, const engine::Ref<engine::UiImage>& look);
  void Shown();
  bool InLevel() const;
  void FreezeIfInLevel();
};

void register_store_selection_types(engine::TypeRegistry& registry);

}  // namespace game
