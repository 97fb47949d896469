/*
 * Turns the stored weapon choice into the fighter's gun and a model carried on his body. start
 * must settle weapon_no_to_equip first, because ArmFighter, Show_Weapon and Hide_Weapon use it as
 * an index into the weapon lists. Holster then prepares the carried models and leaves them hidden,
 * ArmFighter hands PlayerCombat the upgraded gun, and the chosen model is revealed if his hands
 * are free. The upgrade levels go from the preferences through Stored into UpgradedWeapon, which
 * works on a copy.
 */
#include "player/weapon_equip.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/bone_pose.h"
#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/platform/preferences.h"
#include "player/player_combat.h"
#include "progress/game_data.h"
#include "progress/pref_keys.h"
#include "progress/shop_rules.h"

namespace game {
namespace {

constexpr int kTopLevel = 3;

// Steps above level 1, after clamping: 0 gives 0, 2 gives 1 and 7 gives 2, so an odd stored level
// cannot scale a weapon beyond the top level.
float Above1(int level) {
  return static_cast<float>(std::clamp(level, 1, kTopLevel) - 1);
}

}  // namespace

WeaponUpgradeLevels WeaponUpgradeLevels::Stored(engine::Engine& engine, int weapon_number) {
  const auto& prefs = engine::preferences(engine);
  auto level = [&](std::string_view stat) {
    const std::string key = pref_keys::weapon_stat(weapon_number, stat);
    // The number is passed on as stored; it is brought into range later, in Above1.
    return prefs.has_key(key) ? prefs.get_int(key) : 1;
  };
  return {level("clipsize"), level("damage"), level("zoom"), level("stability")};
}

// base is taken by value, so the listed weapon keeps its plain figures and upgrades do not pile up
// when it is armed again.
Weapon UpgradedWeapon(Weapon base, const WeaponUpgradeLevels& levels) {
  // Five uses at clip size level 2 come to 7.5, which lround makes 8; the clamp then keeps the
  // result between 1 and kMaxUses.
  const float shots = static_cast<float>(base.timesToUse) * (1 + 0.5f * Above1(levels.clipsize));
  base.timesToUse = std::clamp(static_cast<int>(std::lround(shots)), 1, Weapon::kMaxUses);
  DamageObject& attack = base.damageObject;
  // Damage is a whole number, so 10 at level 2 becomes 12.5 and is rounded to 13.
  attack.damage = static_cast<int>(
      std::lround(static_cast<float>(attack.damage) * (1 + 0.25f * Above1(levels.damage))));
  attack.knockBackForce *= 1 + 0.5f * Above1(levels.zoom);
  // This factor shrinks as the level rises: 0.4 seconds at level 3 become 0.28.
  attack.duration *= 1 - 0.15f * Above1(levels.stability);
  return base;
}

void weapon_equip::bind(engine::TypeBuilder<weapon_equip>& type) {
  type.field("weapon_no_to_equip", &weapon_equip::weapon_no_to_equip,
             "the chosen weapon; read from game_data on start")
      .field("weapons_obj", &weapon_equip::weapons_obj,
             "carried model templates by weapon number (index 0 unused)")
      .field("PlayerVoiceNotes", &weapon_equip::PlayerVoiceNotes, "voice clips")
      .field("m_audioSource", &weapon_equip::m_audioSource, "the model's source; found on start")
      .field("weapons", &weapon_equip::weapons,
             "guns by weapon number (index 0 unused); the chosen one is the fighter's own")
      .field("holster_bone", &weapon_equip::holster_bone, "bone the carried model hangs from")
      .field("holster_position", &weapon_equip::holster_position, "from the bone")
      .field("holster_rotation", &weapon_equip::holster_rotation, "degrees, from the bone")
      .operation("Show_Weapon", &weapon_equip::Show_Weapon)
      .operation("Hide_Weapon", &weapon_equip::Hide_Weapon)
      .operation("Player_Voice_WaveEnd", &weapon_equip::Player_Voice_WaveEnd);
}

void weapon_equip::start() {
  if (!m_audioSource) m_audioSource = object().get_component<engine::AudioSource>();
  // The highest number in the longer list, less the unused index 0: sizes 4 and 6 give 5. A number
  // may therefore lie beyond the shorter list, which is why ArmFighter and Shown check their own
  // bounds.
  const int count = static_cast<int>(std::max(weapons_obj.size(), weapons.size())) - 1;
  weapon_no_to_equip = shop_rules::UsableNumber(
      engine(), game_data::Instance(engine()).get_ist_weapon_no(), count, "weapon_equip: weapon");
  Holster();
  ArmFighter();
  const PlayerCombat* combat = object().get_component_in_parent<PlayerCombat>();
  // If the fighter already holds a weapon, the carried model stays hidden; with no PlayerCombat it
  // is shown.
  if (!combat || !combat->currentWeapon) Show_Weapon();
}

void weapon_equip::Holster() {
  engine::SceneObject* bone = engine::find_descendant(object(), holster_bone);
  // An unknown bone name falls back to this object, so the model is still attached.
  if (!bone) bone = &object();
  for (size_t k = 1; k < weapons_obj.size(); ++k) {
    engine::SceneObject* model = weapons_obj[k].get();
    if (!model) continue;
    // A template is copied onto the bone and the copy takes its place in the list, so that showing
    // and hiding act on the copy. A model that is not a template keeps its place in the scene.
    if (model->is_prototype()) {
      model = engine().instantiate(*model, bone);
      model->set_local_position(holster_position);
      model->set_local_rotation(engine::Quat::euler(holster_rotation));
      weapons_obj[k] = model;
    }
    model->set_active(false);
  }
}

void weapon_equip::ArmFighter() {
  // A negative number becomes a huge size_t and fails the bounds check below. An empty entry
  // leaves the fighter's gun as it was.
  const size_t n = static_cast<size_t>(weapon_no_to_equip);
  if (n >= weapons.size() || !weapons[n]) return;
  auto* combat = object().get_component_in_parent<PlayerCombat>();
  if (!combat) return;
  combat->Gun =
      UpgradedWeapon(*weapons[n], WeaponUpgradeLevels::Stored(engine(), weapon_no_to_equip));
}

// Null for a number beyond the list or a missing model, which makes Show_Weapon and Hide_Weapon do
// nothing.
engine::SceneObject* weapon_equip::Shown() const {
  const size_t n = static_cast<size_t>(weapon_no_to_equip);
  return n < weapons_obj.size() ? weapons_obj[n].get() : nullptr;
}

void weapon_equip::Show_Weapon() {
  if (engine::SceneObject* model = Shown()) model->set_active(true);
}

void weapon_equip::Hide_Weapon() {
  if (engine::SceneObject* model = Shown()) model->set_active(false);
}

void weapon_equip::Player_Voice_WaveEnd() {
  engine::AudioSource* source = m_audioSource.get();
  if (!source || PlayerVoiceNotes.empty()) return;
  // The upper end is excluded, so three clips give 0 to 2; the test for an empty list has to come
  // first, as there would be nothing to pick.
  const int pick = engine().random().range_exclusive(0, static_cast<int>(PlayerVoiceNotes.size()));
  source->play_one_shot(PlayerVoiceNotes[static_cast<size_t>(pick)], 1);
}

void register_weapon_equip_types(engine::TypeRegistry& registry) {
  registry.add<weapon_equip>();
}

}  // namespace game
