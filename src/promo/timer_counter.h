#pragma once
// timer_counter: the countdown shown with the publisher's interstitial. When enabled it runs
// for total_time seconds of real time (so it also counts while the game is paused), fills its
// radial image with the share left and writes the whole seconds left; then it hides itself
// and is ready to run again.

#include <string_view>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/type_registry.h"

namespace engine {
class UiImage;
class UiText;
}  // namespace engine

namespace game {

class timer_counter : public engine::Component {
 public:
  static constexpr std::string_view kTypeName = "timer_counter";
  static void bind(engine::TypeBuilder<timer_counter>& type);

  void on_enable() override;
  void update() override;
  void on_disable() override;
  void on_destroy() override;

  void fill_the_bar();

  float total_time = 5;
  float max_time = 5;
  double end_time = 0;
  double init_time = 0;
  engine::Ref<engine::UiImage> filling_image;
  engine::Ref<engine::UiText> counter_text;
};

}  // namespace game
