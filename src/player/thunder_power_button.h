#pragma once
// ExtraPowerController: the thunder power's button. A press starts the fighter's thunder clip
// (which strikes the enemies that face him) and hides the HUD while it plays; the button then
// recharges for TimeToWait seconds, its fill growing and its label counting the seconds, and
// reads "Throw" again when it is ready.

#include <string_view>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/type_registry.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"

namespace game {

class ExtraPowerController : public engine::Component {
 public:
  static constexpr std::string_view kTypeName = "ExtraPowerController";
  static void bind(engine::TypeBuilder<ExtraPowerController>& type);

  static constexpr std::string_view kReadyLabel = "Throw";

  void start() override;
  void update() override;

  // Bound to the thunder button.
  void StartPower();

  engine::Ref<engine::UiImage> FillImage;
  bool StartCouinting = false;
  float TimeT = 0;
  float TimeToWait = 10;
  engine::ObjectRef ThunderParticalObj;
  engine::ObjectRef InGamePanel;
  engine::ObjectRef JoyStickPanel;
  engine::Ref<engine::UiText> _TextSec;

 private:
  void Show(std::string_view label);
  void SetFill(float amount);
  void SetPressable(bool pressable);
};

}  // namespace game
