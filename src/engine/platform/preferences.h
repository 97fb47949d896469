#pragma once
// The player's preferences: integer, float and string values by key, kept in an SQLite file in
// the data directory so that they outlive the process.
//
// Every set is its own committed transaction before it returns and nothing is cached in
// memory, so a crash (or a kill) right after a set loses nothing. A key that does not exist
// reads as 0, 0.0 or "" (or the given fallback); so does a key read as another type than it
// was stored with. Keys and values are bound as statement parameters, never pasted into SQL.
//
// Game code reaches the store with `engine::preferences(engine)`:
//   auto& prefs = engine::preferences(engine());
//   if (!prefs.has_key("total_coins")) prefs.set_int("total_coins", 10);

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/engine.h"

namespace engine {

class Logger;
namespace detail {
struct PreferencesStore;  // the SQLite connection and its prepared statements
}

class Preferences : public EngineSystem {
 public:
  static constexpr std::string_view kFileName = "preferences.db";

  // Opens or creates the store in `file`. A damaged or unreadable file is moved aside (logged)
  // and a fresh store started in its place; when the file cannot be written at all (a
  // read-only folder) the error is logged and the values live in memory for this run. The
  // store holds the file against other processes while it is open: a second copy of the game
  // (or a file another program is writing to) gets an in-memory copy of the stored values
  // instead, and says so once. Once open, no call waits for a lock.
  static std::unique_ptr<Preferences> open(const std::filesystem::path& file, Logger& log);
  // A store that lives only as long as the process (tests, tools, the fallback above).
  static std::unique_ptr<Preferences> in_memory(Logger& log);
  ~Preferences() override;
  Preferences(const Preferences&) = delete;
  Preferences& operator=(const Preferences&) = delete;

  bool has_key(std::string_view key) const;
  int get_int(std::string_view key, int fallback = 0) const;
  float get_float(std::string_view key, float fallback = 0.0f) const;
  std::string get_string(std::string_view key, std::string_view fallback = {}) const;

  // Each returns once the value is committed; false (and a logged error) when it could not be.
  bool set_int(std::string_view key, int value);
  bool set_float(std::string_view key, float value);
  bool set_string(std::string_view key, std::string_view value);
  bool delete_key(std::string_view key);
  bool delete_all();
  // A stamp that moves on with every set and delete, done or not, and that no other store in
  // the process shares: code that keeps values it read (the audio settings every source applies
  // each frame) reads them again only when the stamp differs from the one it read them under.
  uint64_t stamp() const { return stamp_; }

  // The file the values are kept in; empty while they live only in memory.
  const std::filesystem::path& file() const { return file_; }
  bool persistent() const { return !file_.empty(); }

 private:
  using Store = detail::PreferencesStore;
  Preferences(std::unique_ptr<Store> store, std::filesystem::path file, Logger& log);

  std::unique_ptr<Store> store_;
  std::filesystem::path file_;
  std::shared_ptr<void> claim_;  // keeps other copies of the game off the file while open
  Logger& log_;
  uint64_t stamp_;
  void restamp();
};

// The engine's preferences. When none were installed (see install_platform) an in-memory store
// is added on first use, so that code under test always has one.
Preferences& preferences(Engine& engine);

}  // namespace engine
