#pragma once
// The two timed powers behind the HUD's freeze and sword buttons. Each sits on its power's
// countdown label (the object tagged "Time_Controller" or "Time_Controller_sword") and answers
// the same "Start_Work" the HUD sends the countdown, so the power lasts exactly what its label
// counts.
//
// EnemyFreeze: every living enemy on the street stands frozen in its pose for `Duration`
// seconds: its brain is switched off and its animation stopped. Blows still land and kill.
//
// SwordPower: the fighter draws a sword for `Duration` seconds: the sword shows in his hand and
// the listed attack buttons swing it (their action becomes `SwordAction`) until it is put away.

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/type_registry.h"

namespace game {

class EnemyFreeze : public engine::Component {
 public:
  static constexpr std::string_view kTypeName = "EnemyFreeze";
  static void bind(engine::TypeBuilder<EnemyFreeze>& type);

  void update() override;
  void on_disable() override { Thaw(); }

  void Start_Work();
  bool Frozen() const { return remaining_ > 0; }

  float Duration = 7;

 private:
  struct Held {
    engine::ObjectRef enemy;
    bool brain_was_on = true;
  };
  // Holds the frozen enemies still; the brain is switched off again every frame because a blow
  // or the enemy manager may switch it back on.
  void Hold(const Held& held) const;
  void Thaw();
  std::vector<Held> frozen_;
  float remaining_ = 0;
};

class SwordPower : public engine::Component {
 public:
  static constexpr std::string_view kTypeName = "SwordPower";
  static void bind(engine::TypeBuilder<SwordPower>& type);

  void update() override;
  void on_disable() override { PutAway(); }

  void Start_Work();
  bool Drawn() const { return remaining_ > 0; }

  float Duration = 12;
  std::string SwordAction = "AllinOne_Sword";
  std::vector<engine::ObjectRef> Buttons;  // the HUD buttons (UIButton) that swing the sword
  engine::ObjectRef Sword;                 // the sword in the hand (template)

 private:
  void PutAway();
  std::vector<std::string> actions_;  // the buttons' own actions while the sword is out
  engine::ObjectRef sword_in_hand_;
  float remaining_ = 0;
};

void register_timed_power_types(engine::TypeRegistry& registry);

}  // namespace game
