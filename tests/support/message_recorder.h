/*
 * Turns each message that reaches the component into one line of text, in order of arrival, so a
 * test can check both what was sent and in what sequence. RegisterMessageRecorder puts the type in
 * the global registry, bind ties message names to handlers, and the handlers append to one list
 * that count searches. Registration has to come before the type is looked up by name. Nothing here
 * clears the list, so lines from earlier steps stay in it until the test empties it.
 */
#pragma once
// Stands in for the screens and services the menus, the HUD and the level flow talk to by named
// message (click sounds on the camera, banners and adverts, the loading panel, the promotion
// object, result panels, power timers and launchers, toggles' labels) and writes down what
// reached it, argument included where there is one.

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/type_registry.h"

namespace testing_support {

class MessageRecorder : public engine::Component {
 public:
  // The registry finds the type under this text, which differs from the class name.
  static constexpr std::string_view kTypeName = "TestMessageRecorder";
  static void bind(engine::TypeBuilder<MessageRecorder>& type) {
    // The text is the name a message is sent by, so a new handler needs an entry here as well as
    // its method.
    type.operation("Click", &MessageRecorder::Click)
        .operation("LockedClick", &MessageRecorder::LockedClick)
        .operation("Show_Banner", &MessageRecorder::Show_Banner)
        .operation("Hide_Banner", &MessageRecorder::Hide_Banner)
        .operation("show_ad_with_date_checker", &MessageRecorder::show_ad_with_date_checker)
        .operation("show_ad_without_date_checker", &MessageRecorder::show_ad_without_date_checker)
        .operation("start_loading", &MessageRecorder::start_loading)
        .operation("start_loading_loaded", &MessageRecorder::start_loading_loaded)
        .operation("sprite_swap", &MessageRecorder::sprite_swap)
        .operation("sprite_swap2", &MessageRecorder::sprite_swap2)
        .operation("make_character_disable", &MessageRecorder::make_character_disable)
        .operation("Disable_EveryThing", &MessageRecorder::Disable_EveryThing)
        .operation("open_link", &MessageRecorder::open_link)
        .operation("share_game", &MessageRecorder::share_game)
        .operation("make_controls_false", &MessageRecorder::make_controls_false)
        .operation("game_ended", &MessageRecorder::game_ended)
        .operation("check_more_inst_images", &MessageRecorder::check_more_inst_images)
        .operation("Start_Work", &MessageRecorder::Start_Work)
        .operation("StartCurrent", &MessageRecorder::StartCurrent)
        .operation("oprn_rate_check", &MessageRecorder::oprn_rate_check)
        .operation("push_level_complete_data", &MessageRecorder::push_level_complete_data);
  }
  void Click() { calls.push_back("Click"); }
  void LockedClick() { calls.push_back("LockedClick"); }
  void Show_Banner() { calls.push_back("Show_Banner"); }
  void Hide_Banner() { calls.push_back("Hide_Banner"); }
  // The argument follows the name with no space: network "x" is recorded as
  // "show_ad_with_date_checkerx", and an expected line must be spelt the same way.
  void show_ad_with_date_checker(std::string network) {
    calls.push_back("show_ad_with_date_checker" + network);
  }
  void show_ad_without_date_checker(std::string network) {
    calls.push_back("show_ad_without_date_checker" + network);
  }
  // Here a space separates name and argument, so scene "1" gives "start_loading 1".
  void start_loading(std::string scene) { calls.push_back("start_loading " + scene); }
  void start_loading_loaded() { calls.push_back("start_loading_loaded"); }
  void sprite_swap() { calls.push_back("sprite_swap"); }
  void sprite_swap2() { calls.push_back("sprite_swap2"); }
  void make_character_disable() { calls.push_back("make_character_disable"); }
  void Disable_EveryThing() { calls.push_back("Disable_EveryThing"); }
  void open_link(std::string link) { calls.push_back("open_link " + link); }
  void share_game() { calls.push_back("share_game"); }
  void make_controls_false() { calls.push_back("make_controls_false"); }
  // The flag becomes a word, so a win and a loss are different lines and are counted apart.
  void game_ended(bool won) { calls.push_back(won ? "game_ended won" : "game_ended lost"); }
  void check_more_inst_images() { calls.push_back("check_more_inst_images"); }
  void Start_Work() { calls.push_back("Start_Work"); }
  void StartCurrent() { calls.push_back("StartCurrent"); }
  void oprn_rate_check() { calls.push_back("oprn_rate_check"); }
  void push_level_complete_data(int level) {
    calls.push_back("push_level_complete_data " + std::to_string(level));
  }

  // Compares whole lines, argument included: after "start_loading 1", asking for "start_loading"
  // gives 0.
  int count(const std::string& call) const {
    int n = 0;
    for (const auto& c : calls)
      n += c == call;
    return n;
  }
  std::vector<std::string> calls;
};

inline void RegisterMessageRecorder() {
  auto& registry = engine::TypeRegistry::global();
  // Looking the name up first makes repeated calls harmless, so several fixtures in one process
  // can each call this against the shared registry.
  if (!registry.find(MessageRecorder::kTypeName)) registry.add<MessageRecorder>();
}

}  // namespace testing_support
