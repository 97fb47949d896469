#pragma once
// weapon_equip: the weapon chosen in the menu, on the fighter's model. When the fighter starts
// it reads the chosen weapon (game_data), makes the fighter's own gun that weapon with its
// bought upgrades, and carries its model slung on the back (the `holster_bone`) while the
// hands are free; PlayerCombat asks for "Hide_Weapon" when a gun is drawn into the hand and
// "Show_Weapon" when it is gone again. The operations are also there for animation events.
//
// What the upgrade levels (1..3) do to a weapon, in UpgradedWeapon:
//   clip size  shots before the gun is spent:    x1, x1.5, x2
//   damage     the attack record's damage:       x1, x1.25, x1.5
//   zoom       the shot's knock-back:            x1, x1.5, x2
//   stability  time between shots (recoil):      x1, x0.85, x0.7

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/core/type_registry.h"
#include "world/weapon.h"

namespace game {

// The bought levels of one weapon's four upgrade rows.
struct WeaponUpgradeLevels {
  int clipsize = 1;
  int damage = 1;
  int zoom = 1;
  int stability = 1;

  // The stored levels of weapon `weapon_number` (a missing key reads as level 1).
  static WeaponUpgradeLevels Stored(engine::Engine& engine, int weapon_number);
};

// `base` as the upgrade levels make it; levels are taken within 1..3.
Weapon UpgradedWeapon(Weapon base, const WeaponUpgradeLevels& levels);

class weapon_equip : public engine::Component {
 public:
  static constexpr std::string_view kTypeName = "weapon_equip";
  static void bind(engine::TypeBuilder<weapon_equip>& type);

  void start() override;

  void Show_Weapon();
  void Hide_Weapon();
  // One of the voice notes, chosen at random, at full volume.
  void Player_Voice_WaveEnd();

  int weapon_no_to_equip = 1;
  std::vector<engine::ObjectRef> weapons_obj;  // carried models by weapon number (0 unused)
  std::vector<std::string> PlayerVoiceNotes;
  engine::Ref<engine::AudioSource> m_audioSource;
  // The guns by weapon number (0 unused); the chosen one becomes the fighter's own gun.
  std::vector<std::optional<Weapon>> weapons;
  std::string holster_bone = "chest";
  engine::Vec3 holster_position{0, 0.16f, -0.16f};
  engine::Vec3 holster_rotation{0, 0, 0};

 private:
  void Holster();
  void ArmFighter();
  engine::SceneObject* Shown() const;
};

void register_weapon_equip_types(engine::TypeRegistry& registry);

}  // namespace game
