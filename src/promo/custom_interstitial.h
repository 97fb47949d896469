#pragma once
// Custom_Interstitial: the publisher's own full-screen promotion, shown when the advert
// service has no network interstitial ready while online. It shows the newest downloaded
// interstitial image with its store link (built-in slot 0 until one has arrived), a countdown
// beside it, hides the banner while up, counts the impression ("home") and asks the
// downloader for the next image. Its buttons open the promoted game or the ad network's
// privacy page, or just close it; closing brings the banner back.

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/image.h"
#include "engine/core/type_registry.h"

namespace engine {
class UiRawImage;
}

namespace game {

class Get_Data_From_Server;

// Class-wide: whether the promotion is up (decorative motion waits while it is).
struct CustomInterstitialStatics {
  bool custom_ins_started = false;
};

class Custom_Interstitial : public engine::Component {
 public:
  static constexpr std::string_view kTypeName = "Custom_Interstitial";
  static constexpr int kSlots = 4;  // slot 0 is built in, 1..4 take the downloads
  static void bind(engine::TypeBuilder<Custom_Interstitial>& type);

  void awake() override;
  void start() override;
  void on_enable() override;
  void on_disable() override;

  void Show_Custom_Interstitial();
  void open_game();
  void open_privacy();
  void UI_Close_btn();
  void close_btn() { UI_Close_btn(); }
  void Show_Banner();
  void Hide_Banner();

  engine::Ref<engine::UiRawImage> inst_bg;
  std::vector<std::string> inst_images;  // built-in picture textures by slot 0..4
  std::vector<std::string> links;        // built-in store links by slot
  engine::ObjectRef TimerImageObj;
  engine::Ref<Get_Data_From_Server> server_obj;
  int random_number_for_links = 0;
  engine::ObjectRef ads_obj;

 private:
  void SetShown(bool shown);

  std::vector<engine::Image> downloaded_;  // by slot, laid over inst_images
};

}  // namespace game
