#pragma once
// The names of every persisted preference, so that no screen spells a key twice. Keys that
// carry a fighter, weapon or level number are built by the small functions below (the number
// in plain decimal, without leading zeros).

#include <string>
#include <string_view>

namespace game::pref_keys {

// Progress and economy.
inline constexpr std::string_view kTotalCoins = "total_coins";
inline constexpr std::string_view kLevelsUnlocked = "levels_unlocked";
inline constexpr std::string_view kCharacterSel = "character_sel_1";
inline constexpr std::string_view kWeaponSel = "weapon_sel_1";
inline constexpr std::string_view kCharacterSelected = "Character_Selected";
inline constexpr std::string_view kCurrentWeapon = "current_weapon";
inline constexpr std::string_view kPlayerMedic = "Player_Medic";
inline constexpr std::string_view kIntantPowerKill = "Intant_Power_Kill";
inline constexpr std::string_view kButtKicks = "Butt_Kicks";
inline constexpr std::string_view kRankValue = "rank_value";
inline constexpr std::string_view kCurrentRank = "current_rank";
inline constexpr std::string_view kPercentage = "percentage";
inline constexpr std::string_view kFirstTime = "first_time";
inline constexpr std::string_view kInfo = "info";
inline constexpr std::string_view kTut = "tut";
inline constexpr std::string_view kNextBtnCounter = "next_btn_counter";
inline constexpr std::string_view kAirStrikeCount = "air_strike_count";
inline constexpr std::string_view kMedicPackCount = "medic_pack_count";
inline constexpr std::string_view kArmourSelected = "armour_selected";
inline constexpr std::string_view kArmourEquipped = "armour_equipped";
inline constexpr std::string_view kGrenadeCount = "grenade_count";

// Settings, rating and sharing.
inline constexpr std::string_view kMusic = "Music";  // "yes" when the music is muted
inline constexpr std::string_view kSound = "Sound";  // "yes" when the effects are muted
inline constexpr std::string_view kMusicValue = "music_value";
inline constexpr std::string_view kSoundValue = "sound_value";
inline constexpr std::string_view kSenValue = "sen_value";
inline constexpr std::string_view kLanguageSelected = "language_selected";
inline constexpr std::string_view kLevelEndTotalFps = "level_end_total_fps";
inline constexpr std::string_view kFakeLoadingTimeFactor = "fake_loading_time_factor";
inline constexpr std::string_view kYesNoRateUs = "yes_no_rate_us";
inline constexpr std::string_view kRateUsPressed = "rate_us_pressed";
inline constexpr std::string_view kShareUsPrompt = "share_us_propmt";

// Desktop conventions (1 = on).
inline constexpr std::string_view kFullScreen = "full_screen";
// The on-screen controls stay while keys or a gamepad play (0: they hide until a touch).
inline constexpr std::string_view kKeepTouchControls = "keep_touch_controls";
// A level pauses when the window loses the focus (stored 0 turns it off; missing is on).
inline constexpr std::string_view kPauseOnFocusLoss = "pause_on_focus_loss";

// Adverts, consent, analytics and promotion.
inline constexpr std::string_view kAdmobAdCount = "Admob_ad_count";
inline constexpr std::string_view kOrbisAdCount = "Orbis_ad_count";
inline constexpr std::string_view kHomeAdCount = "Home_ad_count";
inline constexpr std::string_view kRewardAdCount = "Reward_ad_count";
inline constexpr std::string_view kLevelStartCount = "level_start_count";
// The first level whose start is still to be reported, before any was.
inline constexpr int kFirstLevelToReport = 1;
inline constexpr std::string_view kConsent = "consent";
inline constexpr std::string_view kUserConsent = "UserConsent";
inline constexpr std::string_view kCcpaConsent = "CcpaConsent";
inline constexpr std::string_view kWhichCountry = "which_country";
inline constexpr std::string_view kDevRel = "dev_rel";

// Fighter n owned (0/1).
inline std::string characters_unlocked(int n) {
  return "characters_unlocked_" + std::to_string(n);
}
// Weapon n owned (0/1).
inline std::string weapons_unlocked(int n) {
  return "weapons_unlocked_" + std::to_string(n);
}
// Upgrade level of weapon n for one stat ("clipsize", "damage", "zoom", "stability").
inline std::string weapon_stat(int n, std::string_view stat) {
  return "weapon_" + std::to_string(n) + "_" + std::string(stat);
}
// Failures of level n.
inline std::string level_fail_count(int n) {
  return "level_no_" + std::to_string(n) + "_fail_count";
}

}  // namespace game::pref_keys
