#include "engine/platform/preferences.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <climits>
#include <ctime>
#include <fstream>
#include <functional>
#include <map>
#include <mutex>
#include <optional>

#include "engine/core/log.h"

namespace engine {

namespace {

constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS preferences (key TEXT PRIMARY KEY NOT NULL, value)";
constexpr const char* kSelect = "SELECT value FROM preferences WHERE key = ?1";
constexpr const char* kUpsert =
    "INSERT INTO preferences (key, value) VALUES (?1, ?2) "
    "ON CONFLICT (key) DO UPDATE SET value = excluded.value";
constexpr const char* kDelete = "DELETE FROM preferences WHERE key = ?1";
constexpr const char* kDeleteAll = "DELETE FROM preferences";

// How opening a file went: a damaged file is moved aside and replaced, anything else that
// fails (a read-only folder, a lock held too long, a full disk) leaves the file alone.
enum class Outcome { kOk, kDamaged, kUnwritable };

Outcome outcome_of(int rc) {
  switch (rc & 0xff) {
    case SQLITE_OK:
      return Outcome::kOk;
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
    case SQLITE_ERROR:  // a database of another shape: its table has other columns
      return Outcome::kDamaged;
    default:
      return Outcome::kUnwritable;
  }
}

// sqlite3 reads a null pointer as SQL NULL, even with a length of 0.
const char* text_pointer(std::string_view s) {
  return s.empty() ? "" : s.data();
}

std::string time_stamp() {
  const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm local{};
  localtime_r(&now, &local);
  char buffer[32];
  std::strftime(buffer, sizeof buffer, "%Y%m%d-%H%M%S", &local);
  return buffer;
}

// How long opening waits for a copy of the game that is just closing the file. Once open, a
// write never waits: a frame must not stall on the store.
constexpr int kOpenWaitMs = 250;

bool readable(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  char byte;
  return in.good() && (in.read(&byte, 1) || in.eof());
}

}  // namespace

struct detail::PreferencesStore {
  sqlite3* db = nullptr;
  sqlite3_stmt* select = nullptr;
  sqlite3_stmt* upsert = nullptr;
  sqlite3_stmt* remove = nullptr;
  sqlite3_stmt* remove_all = nullptr;

  ~PreferencesStore() {
    for (sqlite3_stmt* s : {select, upsert, remove, remove_all})
      sqlite3_finalize(s);
    sqlite3_close(db);
  }

  std::string message() const { return db ? sqlite3_errmsg(db) : "out of memory"; }

  int exec(const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr); }

  int prepare_all() {
    int rc = SQLITE_OK;
    for (auto [sql, out] : {std::pair{kSelect, &select},
                            {kUpsert, &upsert},
                            {kDelete, &remove},
                            {kDeleteAll, &remove_all}}) {
      if ((rc = sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, out, nullptr))) break;
    }
    return rc;
  }

  // SQLITE_OK for a new file or one whose preferences table has our columns.
  int check_shape() {
    sqlite3_stmt* probe = nullptr;
    int rc = sqlite3_prepare_v2(
        db, "SELECT count(*) FROM sqlite_schema WHERE type = 'table' AND name = 'preferences'", -1,
        &probe, nullptr);
    const bool exists =
        rc == SQLITE_OK && sqlite3_step(probe) == SQLITE_ROW && sqlite3_column_int(probe, 0) > 0;
    sqlite3_finalize(probe);
    probe = nullptr;
    if (rc != SQLITE_OK || !exists) return rc;
    rc = sqlite3_prepare_v2(db, "SELECT key, value FROM preferences LIMIT 0", -1, &probe, nullptr);
    sqlite3_finalize(probe);
    return rc;
  }

  // SQLITE_OK with `verdict` "ok" for a sound file; SQLITE_OK with the first problem found for a
  // damaged one; the error when the check could not run (a damaged header, a lock).
  int quick_check(std::string& verdict) {
    sqlite3_stmt* check = nullptr;
    int rc = sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &check, nullptr);
    if (rc == SQLITE_OK) rc = sqlite3_step(check);
    if (rc == SQLITE_ROW) {
      const auto* text = sqlite3_column_text(check, 0);
      verdict = text ? reinterpret_cast<const char*>(text) : "";
      rc = SQLITE_OK;
    } else {
      verdict = message();
    }
    sqlite3_finalize(check);
    return rc;
  }

  // Runs `statement` with the key (and a value bound by `bind`) to its end.
  int run(sqlite3_stmt* statement, std::string_view key,
          const std::function<void(sqlite3_stmt*)>& bind = {}) {
    sqlite3_bind_text(statement, 1, text_pointer(key), static_cast<int>(key.size()),
                      SQLITE_TRANSIENT);
    if (bind) bind(statement);
    int rc = sqlite3_step(statement);
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    return rc;
  }
};

using Store = detail::PreferencesStore;

namespace {

struct OpenResult {
  std::unique_ptr<Store> store;
  Outcome outcome = Outcome::kOk;
  std::string reason;
};

// Opens `path` (or ":memory:") and checks that it is a sound preferences database.
OpenResult open_store(const std::string& path) {
  auto store = std::make_unique<Store>();
  auto fail = [&](int rc, std::string reason) {
    return OpenResult{nullptr, outcome_of(rc), std::move(reason)};
  };
  int rc =
      sqlite3_open_v2(path.c_str(), &store->db,
                      SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
  if (rc != SQLITE_OK) return fail(rc, store->message());
  if (sqlite3_db_readonly(store->db, "main") == 1) {
    return OpenResult{nullptr, Outcome::kUnwritable, "the file is read-only"};
  }
  sqlite3_busy_timeout(store->db, kOpenWaitMs);
  // Look before writing anything, so that a file moved aside keeps exactly what it had.
  std::string verdict;
  if ((rc = store->quick_check(verdict))) return fail(rc, verdict);
  if (verdict != "ok") return fail(SQLITE_CORRUPT, verdict);
  if ((rc = store->check_shape()))
    return fail(rc, "not a preferences database: " + store->message());
  // The write-ahead log with a full sync makes each commit durable when it returns.
  if ((rc = store->exec("PRAGMA journal_mode = WAL"))) return fail(rc, store->message());
  if ((rc = store->exec("PRAGMA synchronous = FULL"))) return fail(rc, store->message());
  if ((rc = store->exec(kCreateTable))) return fail(rc, store->message());
  if ((rc = store->prepare_all())) return fail(rc, store->message());
  return OpenResult{std::move(store), Outcome::kOk, {}};
}

// Renames a damaged store (and its journal files) so that a fresh one can take its place and
// the old values stay on disk for whoever wants to look at them.
bool move_aside(const std::filesystem::path& file, const std::string& reason, Logger& log) {
  std::filesystem::path aside = file;
  aside += ".damaged-" + time_stamp();
  for (int n = 2; std::filesystem::exists(aside); ++n) {
    aside = file;
    aside += ".damaged-" + time_stamp() + "-" + std::to_string(n);
  }
  std::error_code ec;
  std::filesystem::rename(file, aside, ec);
  if (ec) {
    log.error("preferences: " + file.string() + " is damaged (" + reason +
              ") and cannot be moved aside (" + ec.message() + ")");
    return false;
  }
  for (const char* suffix : {"-wal", "-shm"}) {
    std::filesystem::path from = file, to = aside;
    from += suffix;
    to += suffix;
    if (std::filesystem::exists(from, ec)) std::filesystem::rename(from, to, ec);
  }
  log.error("preferences: " + file.string() + " is damaged (" + reason + "); moved it to " +
            aside.string() + " and started with fresh preferences");
  return true;
}

// A write lock on FILE.lock, held for as long as a store of this process has FILE open, so that
// a second copy of the game learns at start that the file is taken rather than fighting over it
// write by write. Record locks belong to the process and closing any descriptor of the file
// drops them all, so the stores of one process share one descriptor per file.
class FileClaim {
 public:
  explicit FileClaim(int fd) : fd_(fd) {}
  ~FileClaim() {
    if (fd_ >= 0) close(fd_);
  }
  FileClaim(const FileClaim&) = delete;
  FileClaim& operator=(const FileClaim&) = delete;

  // The claim, or null when another process holds it. A lock file that cannot be made (a
  // read-only folder) claims nothing; the store itself then reports why it cannot be kept.
  static std::shared_ptr<FileClaim> take(const std::filesystem::path& file) {
    static std::mutex mutex;
    static std::map<std::string, std::weak_ptr<FileClaim>> held;
    std::filesystem::path lock_file = file;
    lock_file += ".lock";
    const std::lock_guard<std::mutex> guard(mutex);
    if (auto claim = held[lock_file.string()].lock()) return claim;
    const int fd = ::open(lock_file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) return std::make_shared<FileClaim>(-1);
    struct flock lock = {};
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    if (fcntl(fd, F_SETLK, &lock) != 0) {
      close(fd);
      return nullptr;
    }
    auto claim = std::make_shared<FileClaim>(fd);
    held[lock_file.string()] = claim;
    return claim;
  }

 private:
  int fd_;
};

// SQLITE_OK when a write could start now; SQLITE_BUSY while another program holds the file.
int write_probe(Store& store) {
  int rc = store.exec("BEGIN IMMEDIATE");
  if (rc == SQLITE_OK) store.exec("ROLLBACK");
  return rc;
}

// An in-memory store that starts with a copy of what `file` holds, when it can be read.
std::unique_ptr<Store> memory_copy_of(const std::filesystem::path& file, bool& copied) {
  OpenResult memory = open_store(":memory:");
  copied = false;
  sqlite3* source = nullptr;
  if (sqlite3_open_v2(file.c_str(), &source, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr) ==
      SQLITE_OK) {
    sqlite3_busy_timeout(source, kOpenWaitMs);
    if (sqlite3_backup* backup = sqlite3_backup_init(memory.store->db, "main", source, "main")) {
      copied = sqlite3_backup_step(backup, -1) == SQLITE_DONE;
      sqlite3_backup_finish(backup);
    }
  }
  sqlite3_close(source);
  if (!copied || memory.store->check_shape() != SQLITE_OK ||
      memory.store->exec(kCreateTable) != SQLITE_OK) {
    copied = false;
    memory = open_store(":memory:");
  }
  return std::move(memory.store);
}

}  // namespace

std::unique_ptr<Preferences> Preferences::open(const std::filesystem::path& file, Logger& log) {
  auto in_memory_instead = [&](const std::string& reason) {
    log.error("preferences: cannot keep preferences in " + file.string() + " (" + reason +
              "); they live in memory for this run and are lost when the game closes");
    return in_memory(log);
  };
  std::error_code ec;
  if (file.has_parent_path()) {
    std::filesystem::create_directories(file.parent_path(), ec);
    if (ec) return in_memory_instead("cannot create the folder: " + ec.message());
  }
  // Another copy of the game keeps its own values there: this run plays on a copy of them.
  auto in_use = [&](const std::string& by) {
    bool copied = false;
    auto store = memory_copy_of(file, copied);
    log.warning("preferences: " + file.string() + " is in use by " + by +
                "; this run keeps its changes in memory and loses them when it closes (" +
                (copied ? "it starts from the stored values" : "it starts from the defaults") +
                ")");
    return std::unique_ptr<Preferences>(new Preferences(std::move(store), {}, log));
  };
  std::shared_ptr<FileClaim> claim = FileClaim::take(file);
  if (!claim) return in_use("another copy of the game");
  const bool was_empty = std::filesystem::exists(file, ec) &&
                         std::filesystem::is_regular_file(file, ec) &&
                         std::filesystem::file_size(file, ec) == 0 && !ec;
  OpenResult result;
  if (std::filesystem::exists(file, ec) && !readable(file)) {
    result = OpenResult{nullptr, Outcome::kDamaged, "the file cannot be read"};
  } else {
    result = open_store(file.string());
  }
  if (result.outcome == Outcome::kDamaged) {
    if (!move_aside(file, result.reason, log)) return in_memory_instead(result.reason);
    result = open_store(file.string());
  }
  if (result.outcome != Outcome::kOk) return in_memory_instead(result.reason);
  if (write_probe(*result.store) != SQLITE_OK) {
    result.store.reset();
    return in_use("another program that is writing to it");
  }
  sqlite3_busy_timeout(result.store->db, 0);
  if (was_empty) {
    log.warning("preferences: " + file.string() +
                " was an empty file; starting with fresh preferences");
  }
  log.info("preferences: kept in " + file.string());
  auto prefs = std::unique_ptr<Preferences>(new Preferences(std::move(result.store), file, log));
  prefs->claim_ = std::move(claim);
  return prefs;
}

std::unique_ptr<Preferences> Preferences::in_memory(Logger& log) {
  OpenResult result = open_store(":memory:");
  return std::unique_ptr<Preferences>(new Preferences(std::move(result.store), {}, log));
}

Preferences::Preferences(std::unique_ptr<Store> store, std::filesystem::path file, Logger& log)
    : store_(std::move(store)), file_(std::move(file)), log_(log) {
  restamp();
}

void Preferences::restamp() {
  static std::atomic<uint64_t> last{0};
  stamp_ = ++last;
}

Preferences::~Preferences() = default;

namespace {

// The stored value of `key` as SQLite holds it, handed to `read` while the row is current.
template <class T>
std::optional<T> read_value(Store& store, Logger& log, std::string_view key, int wanted_type,
                            T (*read)(sqlite3_stmt*)) {
  std::optional<T> out;
  sqlite3_stmt* s = store.select;
  sqlite3_bind_text(s, 1, text_pointer(key), static_cast<int>(key.size()), SQLITE_TRANSIENT);
  const int rc = sqlite3_step(s);
  if (rc == SQLITE_ROW && sqlite3_column_type(s, 0) == wanted_type) out = read(s);
  if (rc != SQLITE_ROW && rc != SQLITE_DONE) {
    log.error("preferences: reading '" + std::string(key) + "' failed: " + store.message());
  }
  sqlite3_reset(s);
  sqlite3_clear_bindings(s);
  return out;
}

int read_int(sqlite3_stmt* s) {
  return static_cast<int>(std::clamp<sqlite3_int64>(sqlite3_column_int64(s, 0), INT_MIN, INT_MAX));
}
float read_float(sqlite3_stmt* s) {
  return static_cast<float>(sqlite3_column_double(s, 0));
}
std::string read_string(sqlite3_stmt* s) {
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
  return text ? std::string(text, static_cast<size_t>(sqlite3_column_bytes(s, 0))) : std::string();
}

}  // namespace

bool Preferences::has_key(std::string_view key) const {
  return store_->run(store_->select, key) == SQLITE_ROW;
}

int Preferences::get_int(std::string_view key, int fallback) const {
  return read_value<int>(*store_, log_, key, SQLITE_INTEGER, read_int).value_or(fallback);
}

float Preferences::get_float(std::string_view key, float fallback) const {
  return read_value<float>(*store_, log_, key, SQLITE_FLOAT, read_float).value_or(fallback);
}

std::string Preferences::get_string(std::string_view key, std::string_view fallback) const {
  return read_value<std::string>(*store_, log_, key, SQLITE_TEXT, read_string)
      .value_or(std::string(fallback));
}

namespace {
bool committed(int rc, Store& store, Logger& log, std::string_view what) {
  if (rc == SQLITE_DONE) return true;
  log.error("preferences: could not " + std::string(what) + ": " + store.message());
  return false;
}
}  // namespace

bool Preferences::set_int(std::string_view key, int value) {
  restamp();
  const int rc = store_->run(store_->upsert, key,
                             [value](sqlite3_stmt* s) { sqlite3_bind_int64(s, 2, value); });
  return committed(rc, *store_, log_, "store '" + std::string(key) + "'");
}

bool Preferences::set_float(std::string_view key, float value) {
  restamp();
  const int rc = store_->run(store_->upsert, key, [value](sqlite3_stmt* s) {
    sqlite3_bind_double(s, 2, static_cast<double>(value));
  });
  return committed(rc, *store_, log_, "store '" + std::string(key) + "'");
}

bool Preferences::set_string(std::string_view key, std::string_view value) {
  restamp();
  const int rc = store_->run(store_->upsert, key, [value](sqlite3_stmt* s) {
    sqlite3_bind_text(s, 2, text_pointer(value), static_cast<int>(value.size()), SQLITE_TRANSIENT);
  });
  return committed(rc, *store_, log_, "store '" + std::string(key) + "'");
}

bool Preferences::delete_key(std::string_view key) {
  restamp();
  return committed(store_->run(store_->remove, key), *store_, log_,
                   "delete '" + std::string(key) + "'");
}

bool Preferences::delete_all() {
  restamp();
  const int rc = sqlite3_step(store_->remove_all);
  sqlite3_reset(store_->remove_all);
  return committed(rc, *store_, log_, "delete every preference");
}

Preferences& preferences(Engine& engine) {
  if (auto* existing = engine.system<Preferences>()) return *existing;
  engine.log().warning(
      "preferences: no store was installed; keeping preferences in memory for this run");
  return engine.add_system(Preferences::in_memory(engine.log()));
}

}  // namespace engine
