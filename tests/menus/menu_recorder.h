#pragma once
// Stands in for the screens and services the main menu talks to by message (the click sounds
// on the camera, the advert policy beside the menu, the loading panel, the promotion object,
// the fighter screen, the toggles' labels) and writes down what reached it.

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/type_registry.h"

namespace menus_test {

class MenuRecorder : public engine::Component {
 public:
  static constexpr std::string_view kTypeName = "MenusTestRecorder";
  static void bind(engine::TypeBuilder<MenuRecorder>& type) {
    type.operation("Click", &MenuRecorder::Click)
        .operation("LockedClick", &MenuRecorder::LockedClick)
        .operation("Show_Banner", &MenuRecorder::Show_Banner)
        .operation("Hide_Banner", &MenuRecorder::Hide_Banner)
        .operation("show_ad_with_date_checker", &MenuRecorder::show_ad_with_date_checker)
        .operation("start_loading", &MenuRecorder::start_loading)
        .operation("sprite_swap", &MenuRecorder::sprite_swap)
        .operation("sprite_swap2", &MenuRecorder::sprite_swap2)
        .operation("make_character_disable", &MenuRecorder::make_character_disable)
        .operation("Disable_EveryThing", &MenuRecorder::Disable_EveryThing)
        .operation("open_link", &MenuRecorder::open_link)
        .operation("share_game", &MenuRecorder::share_game);
  }
  void Click() { calls.push_back("Click"); }
  void LockedClick() { calls.push_back("LockedClick"); }
  void Show_Banner() { calls.push_back("Show_Banner"); }
  void Hide_Banner() { calls.push_back("Hide_Banner"); }
  void show_ad_with_date_checker(std::string network) {
    calls.push_back("show_ad_with_date_checker" + network);
  }
  void start_loading(std::string scene) { calls.push_back("start_loading " + scene); }
  void sprite_swap() { calls.push_back("sprite_swap"); }
  void sprite_swap2() { calls.push_back("sprite_swap2"); }
  void make_character_disable() { calls.push_back("make_character_disable"); }
  void Disable_EveryThing() { calls.push_back("Disable_EveryThing"); }
  void open_link(std::string link) { calls.push_back("open_link " + link); }
  void share_game() { calls.push_back("share_game"); }

  int count(const std::string& call) const {
    int n = 0;
    for (const auto& c : calls)
      n += c == call;
    return n;
  }
  std::vector<std::string> calls;
};

inline void RegisterRecorder() {
  auto& registry = engine::TypeRegistry::global();
  if (!registry.find(MenuRecorder::kTypeName)) registry.add<MenuRecorder>();
}

}  // namespace menus_test
