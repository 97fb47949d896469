#pragma once
// Word_is, the UI words that every language has a text for. The values are stable: word tables and
// the widgets that name a word store them by name, and the order below is the order of a table's
// texts.

#include <array>
#include <optional>
#include <string_view>

namespace game {

enum class Word_is {
  RateUs = 0,
  MoreGames = 1,
  Play = 2,
  Start = 3,
  Settings = 4,
  Store = 5,
  Sound = 6,
  Music = 7,
  Airstrike = 8,
  Medic = 9,
  Coins = 10,
  Buy = 11,
  Upgrade = 12,
  Clip = 13,
  zoom = 14,
  damage = 15,
  weaponselection = 16,
  characterselection = 17,
  loading = 18,
  taptostart = 19,
  Gamepause = 20,
  next = 21,
  home = 22,
  restart = 23,
  exit = 24,
  quit = 25,
  LevelFailed = 26,
  LevelCompleted = 27,
  RateUsForFutureUpdates = 28,
  Share = 29,
  ShareUs = 30,
  Coinsareaddedtoyourtotalcoins = 31,
  YourCoinsAreDoubledNow = 32,
  Victory = 33,
  Succes = 34,
  OUtOfCoins = 35,
  NotEnoughCoins = 36,
  Retry = 37,
  Continue = 38,
  Pack = 39,
  back = 40,
  Download = 41,
  Privacy = 42,
  Options = 43,
  Enable = 44,
  Disable = 45,
  LevelSelection = 46,
  Equip = 47,
  Equiped = 48,
  Grenade = 49,
  Sensitivity = 50,
  close = 51,
  Ok = 52,
  Resume = 53,
  EnemiesKilled = 54,
  Headshots = 55,
  CoinsEarned = 56,
  WeaponUpgrade = 57,
  Yes = 58,
  No = 59,
  Agree = 60,
  Get = 61,
  Rocket = 62,
  open = 63,
  pack1 = 64,
  pack3 = 65,
  pack5 = 66,
  cluster1 = 67,
  cluster3 = 68,
  cluster5 = 69,
  Objectives = 70,
  Health = 71,
  Power = 72,
  Deffence = 73,
  Unlocklevel = 74,
  lockedlevel = 75,
  Level = 76,
  languages = 77,
  DoYouEnjoytheGame = 78,
  ON = 79,
  OFF = 80,
  CoinsShop = 81,
  ClipSize = 82,
  Stability = 83,
  Done = 84,
  LikeUsOnFacebook = 85,
  ShareThisGameWithYourFriends = 86,
  Purchase = 87,
  Bundle1 = 88,
  Bundle3 = 89,
  Bundle5 = 90,
  ItemShop = 91,
  Properties = 92,
  IncreaseYourHealthPower = 93,
  useRocketToDeferEnemies = 94,
  youLostTryAgain = 95
};

inline constexpr int kWordCount = 96;

// The names of the words in value order.
const std::array<std::string_view, kWordCount>& Word_is_names();
// The word with this name, or nullopt.
std::optional<Word_is> Word_is_by_name(std::string_view name);

}  // namespace game
