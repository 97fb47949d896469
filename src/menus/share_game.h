#pragma once
// Share: hands the invitation to the platform's share (the phone's share sheet; on the desktop
// the clipboard): the title, a subject and a message that ends with the rate link. Where the
// platform has no share, nothing happens.

#include <string_view>

#include "engine/core/component.h"
#include "engine/core/type_registry.h"

namespace engine {
class Engine;
}

namespace game {

class Share : public engine::Component {
 public:
  static constexpr std::string_view kTypeName = "Share";
  static void bind(engine::TypeBuilder<Share>& type);

  static constexpr std::string_view kTitle = "Gorvatra";
  static constexpr std::string_view kSubject = "Real awesome game";
  static constexpr std::string_view kMessage = "Try this game as a challenge ";

  void start() override;
  // Returns whether the platform reports that the share happened: only then is a share worth
  // a reward.
  bool share_game();

  // The scene's Share, if there is one.
  static Share* Find(engine::Engine& engine);
};

void register_share_types(engine::TypeRegistry& registry);

}  // namespace game
