/*
 * Records, as plain text and in order of arrival, the messages a level sends to its surroundings.
 * A test registers the type once, adds the component to an object, and the type's bound operations
 * turn each message into an entry in calls. Tests then compare that list or ask count for one
 * entry.
 */
#pragma once
// Stands in for the HUD, advert and promotion services a level start and end talk to by
// message, and writes down what reached it.

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/type_registry.h"

namespace level_test {

class LevelMessageRecorder : public engine::Component {
 public:
  // The registry knows the type by this string, which differs from the class name;
  // RegisterRecorder looks it up by the same constant.
  static constexpr std::string_view kTypeName = "LevelTestMessageRecorder";
  // Messages arrive by name, so each string here has to match the sender's spelling exactly, odd
  // spellings included.
  static void bind(engine::TypeBuilder<LevelMessageRecorder>& type) {
    type.operation("make_controls_false", &LevelMessageRecorder::make_controls_false)
        .operation("game_ended", &LevelMessageRecorder::game_ended)
        .operation("Hide_Banner", &LevelMessageRecorder::Hide_Banner)
        .operation("show_ad_without_date_checker",
                   &LevelMessageRecorder::show_ad_without_date_checker)
        .operation("check_more_inst_images", &LevelMessageRecorder::check_more_inst_images)
        .operation("Start_Work", &LevelMessageRecorder::Start_Work)
        .operation("StartCurrent", &LevelMessageRecorder::StartCurrent)
        .operation("sprite_swap", &LevelMessageRecorder::sprite_swap)
        .operation("sprite_swap2", &LevelMessageRecorder::sprite_swap2)
        .operation("oprn_rate_check", &LevelMessageRecorder::oprn_rate_check)
        .operation("start_loading", &LevelMessageRecorder::start_loading)
        .operation("start_loading_loaded", &LevelMessageRecorder::start_loading_loaded)
        .operation("push_level_complete_data", &LevelMessageRecorder::push_level_complete_data);
  }
  void make_controls_false() { calls.push_back("make_controls_false"); }
  // The argument becomes part of the entry, so a test can tell a win from a loss by text alone.
  void game_ended(bool won) { calls.push_back(won ? "game_ended won" : "game_ended lost"); }
  void Hide_Banner() { calls.push_back("Hide_Banner"); }
  void show_ad_without_date_checker() { calls.push_back("show_ad_without_date_checker"); }
  void check_more_inst_images() { calls.push_back("check_more_inst_images"); }
  void Start_Work() { calls.push_back("Start_Work"); }
  void StartCurrent() { calls.push_back("StartCurrent"); }
  void sprite_swap() { calls.push_back("sprite_swap"); }
  void sprite_swap2() { calls.push_back("sprite_swap2"); }
  void oprn_rate_check() { calls.push_back("oprn_rate_check"); }
  void start_loading(std::string scene) { calls.push_back("start_loading " + scene); }
  void start_loading_loaded() { calls.push_back("start_loading_loaded"); }
  void push_level_complete_data(int level) {
    calls.push_back("push_level_complete_data " + std::to_string(level));
  }

  // Matches whole entries: after start_loading("main_menu"), counting "start_loading" gives 0 and
  // counting "start_loading main_menu" gives 1.
  int count(const std::string& call) const {
    int n = 0;
    for (const auto& c : calls)
      n += c == call;
    return n;
  }
  std::vector<std::string> calls;
};

// The registry is global and outlives a single test, so the lookup keeps a second fixture from
// adding the type again.
inline void RegisterRecorder() {
  auto& registry = engine::TypeRegistry::global();
  if (!registry.find(LevelMessageRecorder::kTypeName)) registry.add<LevelMessageRecorder>();
}

}  // namespace level_test
