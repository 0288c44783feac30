#include "platform/store/SqliteSettingsStore.h"

#include <sqlite3.h>

#include <algorithm>
#include <limits>
#include <string_view>
#include <system_error>
#include <utility>

#include "platform/core/Log.h"
#include "platform/core/TextPrefix.h"
#include "platform/store/DurableWrites.h"

namespace platform {

namespace {

constexpr const char* kTypeInt = "int";
constexpr const char* kTypeFloat = "float";
constexpr const char* kTypeString = "string";

// The value column has no declared type, so SQLite keeps each value in the
// storage class it was bound with and the type column says how to read it.
constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS settings (key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value)";
// The file's layout, in SQLite's user_version: a later layout is a later
// game's, which this one reads but never writes.
constexpr int kLayoutVersion = 1;
constexpr const char* kSetLayoutVersion = "PRAGMA user_version = 1";

struct SqlError {
  int code;
  std::string message;
};

std::string MessageOf(sqlite3* db, int code) { return db ? sqlite3_errmsg(db) : sqlite3_errstr(code); }

std::optional<SqlError> Exec(sqlite3* db, const char* sql) {
  const int code = sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
  if (code == SQLITE_OK) return std::nullopt;
  return SqlError{code, MessageOf(db, code)};
}

std::optional<SqlError> Prepare(sqlite3* db, const char* sql, sqlite3_stmt** statement) {
  const int code = sqlite3_prepare_v2(db, sql, -1, statement, nullptr);
  if (code == SQLITE_OK) return std::nullopt;
  return SqlError{code, MessageOf(db, code)};
}

// Steps a write statement to the end and makes it ready for the next use.
std::optional<SqlError> Run(sqlite3* db, sqlite3_stmt* statement) {
  int code = SQLITE_ROW;
  while (code == SQLITE_ROW) code = sqlite3_step(statement);
  std::optional<SqlError> error;
  if (code != SQLITE_DONE) error = SqlError{code, MessageOf(db, code)};
  // reset repeats the step's error, which is already in hand; clearing
  // bindings cannot fail.
  sqlite3_reset(statement);
  sqlite3_clear_bindings(statement);
  return error;
}

int BindText(sqlite3_stmt* statement, int index, std::string_view text) {
  return sqlite3_bind_text(statement, index, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
}

int BindTypedValue(sqlite3_stmt* statement, const MemorySettingsStore::Value& value) {
  if (const int* number = std::get_if<int>(&value)) {
    const int code = BindText(statement, 2, kTypeInt);
    return code == SQLITE_OK ? sqlite3_bind_int(statement, 3, *number) : code;
  }
  if (const float* real = std::get_if<float>(&value)) {
    const int code = BindText(statement, 2, kTypeFloat);
    return code == SQLITE_OK ? sqlite3_bind_double(statement, 3, *real) : code;
  }
  const int code = BindText(statement, 2, kTypeString);
  return code == SQLITE_OK ? BindText(statement, 3, std::get<std::string>(value)) : code;
}

std::optional<SqlError> BindRow(sqlite3* db, sqlite3_stmt* statement, std::string_view key,
                                const MemorySettingsStore::Value& value) {
  int code = BindText(statement, 1, key);
  if (code == SQLITE_OK) code = BindTypedValue(statement, value);
  if (code == SQLITE_OK) return std::nullopt;
  sqlite3_clear_bindings(statement);
  return SqlError{code, MessageOf(db, code)};
}

// Moving the file aside helps only when the file itself is at fault, not
// when another process holds it or the machine is short of memory.
bool BlamesTheFile(int code) {
  const int primary = code & 0xff;
  return primary != SQLITE_BUSY && primary != SQLITE_LOCKED && primary != SQLITE_NOMEM && primary != SQLITE_READONLY;
}

std::filesystem::path WithSuffix(const std::filesystem::path& file, std::string_view suffix) {
  std::filesystem::path result = file;
  result += suffix;
  return result;
}

// Renames the file to the first "<file>.corrupt-<n>" not taken, so no earlier
// copy is ever overwritten. Only the database file moves: SQLite has already
// rolled back or discarded any journal beside it by the time damage shows.
std::optional<std::filesystem::path> MoveAside(const std::filesystem::path& file, std::string* reason) {
  std::error_code error;
  std::filesystem::path target;
  for (int n = 1;; ++n) {
    target = WithSuffix(file, ".corrupt-" + std::to_string(n));
    const bool taken = std::filesystem::exists(target, error);
    if (error) {
      *reason = error.message();
      return std::nullopt;
    }
    if (!taken) break;
  }
  std::filesystem::rename(file, target, error);
  if (error) {
    *reason = error.message();
    return std::nullopt;
  }
  return target;
}

std::string TextColumn(sqlite3_stmt* select, int column) {
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(select, column));
  return text ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(select, column))) : std::string();
}

// Puts one row into the cache; false for a row that does not hold what its
// type says, or whose type this version does not know.
bool LoadRow(sqlite3_stmt* select, MemorySettingsStore& cache) {
  const std::string key = TextColumn(select, 0);
  const std::string type = TextColumn(select, 1);
  const int storage = sqlite3_column_type(select, 2);

  if (type == kTypeInt && storage == SQLITE_INTEGER) {
    const sqlite3_int64 value = sqlite3_column_int64(select, 2);
    if (value >= std::numeric_limits<int>::min() && value <= std::numeric_limits<int>::max()) {
      cache.SetInt(key, static_cast<int>(value));
      return true;
    }
  } else if (type == kTypeFloat && (storage == SQLITE_FLOAT || storage == SQLITE_INTEGER)) {
    cache.SetFloat(key, static_cast<float>(sqlite3_column_double(select, 2)));
    return true;
  } else if (type == kTypeFloat && storage == SQLITE_NULL) {
    // SQLite stores a bound NaN as NULL.
    cache.SetFloat(key, std::numeric_limits<float>::quiet_NaN());
    return true;
  } else if (type == kTypeString && storage == SQLITE_TEXT) {
    cache.SetString(key, TextColumn(select, 2));
    return true;
  }
  return false;
}

}  // namespace

struct SqliteSettingsStore::Connection {
  Connection() = default;
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;

  ~Connection() {
    // finalize only repeats the last step's error, already reported.
    for (sqlite3_stmt* statement : {begin, commit, upsert, erase, eraseAll}) sqlite3_finalize(statement);
    const int code = sqlite3_close(db);
    if (code != SQLITE_OK) Log::Error("Settings store {0}: closing failed: {1}", name, sqlite3_errstr(code));
  }

  std::string name;
  sqlite3* db = nullptr;
  sqlite3_stmt* begin = nullptr;
  sqlite3_stmt* commit = nullptr;
  sqlite3_stmt* upsert = nullptr;
  sqlite3_stmt* erase = nullptr;
  sqlite3_stmt* eraseAll = nullptr;
};

std::unique_ptr<SqliteSettingsStore> SqliteSettingsStore::Open(const std::filesystem::path& file) {
  std::unique_ptr<SqliteSettingsStore> store(new SqliteSettingsStore(file));
  std::optional<OpenFailure> failure = store->Connect();
  if (failure && failure->damaged) {
    std::string moveError;
    const std::optional<std::filesystem::path> moved = MoveAside(file, &moveError);
    if (!moved) {
      Log::Error(
          "Settings store {0} is unreadable ({1}) and cannot be moved aside ({2}); settings are kept in "
          "memory only",
          file.string(), failure->reason, moveError);
      store->notice_ = "Saved progress unreadable: left as it is, not saved this time";
      return store;
    }
    Log::Error("Settings store {0} is unreadable ({1}); moved it to {2} and started with empty settings", file.string(),
               failure->reason, moved->string());
    failure = store->Connect();
    if (!failure) {
      store->notice_ = "Saved progress unreadable: set aside as " + moved->filename().string() + "; new start";
    }
  }
  if (failure) {
    Log::Error("Settings store {0} cannot be opened ({1}); settings are kept in memory only", file.string(),
               failure->reason);
    store->notice_ = failure->newer ? "Saved progress is from a newer version: left as it is, not saved"
                                    : "Progress is not saved this time (" + TextPrefix(failure->reason) + ")";
  }
  if (store->notice_.empty() && !store->held_.empty()) {
    store->notice_ = store->held_.size() == 1
                         ? "1 saved value unreadable: kept as stored, its default used"
                         : std::to_string(store->held_.size()) + " saved values unreadable: kept as stored, defaults used";
  }
  if (!store->notice_.empty()) Log::Warning("{0}", store->notice_);
  return store;
}

SqliteSettingsStore::SqliteSettingsStore(std::filesystem::path file) : file_(std::move(file)) {}

SqliteSettingsStore::~SqliteSettingsStore() { Close(); }

std::optional<SqliteSettingsStore::OpenFailure> SqliteSettingsStore::Connect() {
  cache_.DeleteAll();
  held_.clear();
  std::error_code existsError;
  const bool existed = std::filesystem::exists(file_, existsError) || existsError;
  auto connection = std::make_unique<Connection>();
  connection->name = file_.string();
  const auto fail = [&](std::string_view step, const SqlError& error) {
    cache_.DeleteAll();
    held_.clear();
    return OpenFailure{existed && BlamesTheFile(error.code), false, std::string(step) + ": " + error.message};
  };

  const int openCode =
      sqlite3_open_v2(connection->name.c_str(), &connection->db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  // sqlite hands out a handle even when opening fails, for the message.
  if (openCode != SQLITE_OK) return fail("open", {openCode, MessageOf(connection->db, openCode)});
  sqlite3* const handle = connection->db;

  sqlite3_stmt* check = nullptr;
  if (const auto error = Prepare(handle, "PRAGMA quick_check", &check)) return fail("integrity check", *error);
  int code = sqlite3_step(check);
  const auto* verdictText = code == SQLITE_ROW ? sqlite3_column_text(check, 0) : nullptr;
  std::string verdict = verdictText ? reinterpret_cast<const char*>(verdictText) : "";
  // The verdict spans lines ("*** in database main ***\nPage 3: ..."); a log line must not.
  std::replace(verdict.begin(), verdict.end(), '\n', ' ');
  while (code == SQLITE_ROW) code = sqlite3_step(check);
  const std::string checkMessage = MessageOf(handle, code);
  sqlite3_finalize(check);
  if (code != SQLITE_DONE) return fail("integrity check", {code, checkMessage});
  if (verdict != "ok") return fail("integrity check", {SQLITE_CORRUPT, verdict});

  sqlite3_stmt* version = nullptr;
  if (const auto error = Prepare(handle, "PRAGMA user_version", &version)) return fail("layout", *error);
  const int layout = sqlite3_step(version) == SQLITE_ROW ? sqlite3_column_int(version, 0) : 0;
  sqlite3_finalize(version);
  // A newer version's file is read as far as it goes and never written, so
  // going back to this version loses nothing.
  const bool newer = layout > kLayoutVersion;
  const bool readOnly = newer || sqlite3_db_readonly(handle, "main") == 1;
  if (!readOnly) {
    // Rollback journal rather than WAL: one process writes and nobody reads
    // alongside it, so WAL would buy nothing, while its "-wal" and "-shm"
    // files need shared memory and must travel with the database. With the
    // journal, the file at rest is the whole store, and a crash inside the
    // open transaction leaves a hot journal that the next open rolls back.
    if (const auto error = Exec(handle, "PRAGMA journal_mode=DELETE")) return fail("journal mode", *error);
    if (const auto error = Exec(handle, kCreateTable)) return fail("schema", *error);
  }

  sqlite3_stmt* select = nullptr;
  if (const auto error = Prepare(handle, "SELECT key, type, value FROM settings", &select)) {
    return fail("schema", *error);
  }
  code = sqlite3_step(select);
  while (code == SQLITE_ROW) {
    if (sqlite3_column_type(select, 0) != SQLITE_NULL && !LoadRow(select, cache_)) {
      const std::string key = TextColumn(select, 0);
      Log::Error("Settings store {0}: entry \"{1}\" has an unreadable value; it is kept as stored", file_.string(),
                 TextPrefix(key));
      held_.insert(key);
    }
    code = sqlite3_step(select);
  }
  const std::string loadMessage = MessageOf(handle, code);
  sqlite3_finalize(select);
  if (code != SQLITE_DONE) return fail("reading", {code, loadMessage});

  if (newer) return OpenFailure{false, true, "it was written by a newer version"};
  if (readOnly) return OpenFailure{false, false, "the file is read-only"};
  // Marked only once read, so a file moved aside is moved as it was.
  if (layout < kLayoutVersion) {
    if (const auto error = Exec(handle, kSetLayoutVersion)) return fail("layout", *error);
  }

  const std::pair<sqlite3_stmt**, const char*> statements[] = {
      // IMMEDIATE takes the write lock at once, so a second copy of the game
      // fails at its first write instead of at its commit.
      {&connection->begin, "BEGIN IMMEDIATE"},
      {&connection->commit, "COMMIT"},
      {&connection->upsert, "INSERT OR REPLACE INTO settings (key, type, value) VALUES (?1, ?2, ?3)"},
      {&connection->erase, "DELETE FROM settings WHERE key = ?1"},
      {&connection->eraseAll, "DELETE FROM settings"},
  };
  for (const auto& [statement, sql] : statements) {
    if (const auto error = Prepare(handle, sql, statement)) return fail("schema", *error);
  }
  connection_ = std::move(connection);
  resync_ = false;
  deleted_.clear();
  deletedAll_ = false;
  return std::nullopt;
}

int SqliteSettingsStore::GetInt(std::string_view key, int defaultValue) const {
  return cache_.GetInt(key, defaultValue);
}

void SqliteSettingsStore::SetInt(std::string_view key, int value) {
  cache_.SetInt(key, value);
  Write(key, value);
}

float SqliteSettingsStore::GetFloat(std::string_view key, float defaultValue) const {
  return cache_.GetFloat(key, defaultValue);
}

void SqliteSettingsStore::SetFloat(std::string_view key, float value) {
  cache_.SetFloat(key, value);
  Write(key, value);
}

std::string SqliteSettingsStore::GetString(std::string_view key, const std::string& defaultValue) const {
  return cache_.GetString(key, defaultValue);
}

void SqliteSettingsStore::SetString(std::string_view key, std::string_view value) {
  cache_.SetString(key, value);
  // The cache's copy is written, so the text is not copied once more.
  Write(key, cache_.AllValues().find(key)->second);
}

bool SqliteSettingsStore::HasKey(std::string_view key) const { return cache_.HasKey(key); }

void SqliteSettingsStore::DeleteKey(std::string_view key) {
  cache_.DeleteKey(key);
  if (const auto found = held_.find(key); found != held_.end()) held_.erase(found);
  deleted_.emplace(key);
  if (!BeginWrite()) return;
  sqlite3_stmt* const erase = connection_->erase;
  std::optional<SqlError> error;
  if (const int code = BindText(erase, 1, key); code != SQLITE_OK) {
    sqlite3_clear_bindings(erase);
    error = SqlError{code, MessageOf(connection_->db, code)};
  } else {
    error = Run(connection_->db, erase);
  }
  if (error) ReportFailure("deleting \"" + std::string(key) + "\"", error->message);
}

void SqliteSettingsStore::DeleteAll() {
  cache_.DeleteAll();
  held_.clear();
  deleted_.clear();
  deletedAll_ = true;
  if (!BeginWrite()) return;
  if (const auto error = Run(connection_->db, connection_->eraseAll)) ReportFailure("deleting all", error->message);
}

void SqliteSettingsStore::Flush() {
  if (!connection_) return;
  if (resync_ && !Rewrite()) return;
  if (sqlite3_get_autocommit(connection_->db)) return;
  if (const auto error = Run(connection_->db, connection_->commit)) {
    ReportFailure("saving", error->message);
    return;
  }
  deleted_.clear();
  deletedAll_ = false;
  DurableWrites::Notify();
}

void SqliteSettingsStore::Close() {
  if (!connection_) return;
  Flush();
  if (resync_ || !sqlite3_get_autocommit(connection_->db)) {
    Log::Error("Settings store {0}: changes since the last successful save are lost", file_.string());
  }
  connection_.reset();
}

bool SqliteSettingsStore::BeginWrite() {
  if (!connection_ || resync_) return false;
  if (!sqlite3_get_autocommit(connection_->db)) return true;
  if (const auto error = Run(connection_->db, connection_->begin)) {
    ReportFailure("starting a transaction", error->message);
    return false;
  }
  return true;
}

void SqliteSettingsStore::Write(std::string_view key, const MemorySettingsStore::Value& value) {
  // What could not be read stays as it was stored; the game plays on with
  // its value in memory.
  if (held_.contains(key)) return;
  if (!BeginWrite()) return;
  sqlite3_stmt* const upsert = connection_->upsert;
  std::optional<SqlError> error = BindRow(connection_->db, upsert, key, value);
  if (!error) error = Run(connection_->db, upsert);
  if (error) ReportFailure("writing \"" + std::string(key) + "\"", error->message);
}

// After a failed write the transaction may have been rolled back by SQLite,
// taking earlier pending writes with it, so every change since the last
// commit is made again: the deletions, then the whole cache. Rows the cache
// does not hold (unreadable, or of a type a newer version wrote) stay.
bool SqliteSettingsStore::Rewrite() {
  resync_ = false;
  if (!BeginWrite()) return false;
  sqlite3* const db = connection_->db;
  std::optional<SqlError> error;
  if (deletedAll_) error = Run(db, connection_->eraseAll);
  for (const std::string& key : deleted_) {
    if (error) break;
    if (const int code = BindText(connection_->erase, 1, key); code != SQLITE_OK) {
      sqlite3_clear_bindings(connection_->erase);
      error = SqlError{code, MessageOf(db, code)};
    } else {
      error = Run(db, connection_->erase);
    }
  }
  for (const auto& [key, value] : cache_.AllValues()) {
    if (error) break;
    if (held_.contains(key)) continue;
    error = BindRow(db, connection_->upsert, key, value);
    if (!error) error = Run(db, connection_->upsert);
  }
  if (error) {
    ReportFailure("rewriting all settings", error->message);
    return false;
  }
  return true;
}

void SqliteSettingsStore::ReportFailure(const std::string& action, const std::string& message) {
  Log::Error("Settings store {0}: {1} failed: {2}", file_.string(), action, message);
  resync_ = true;
}

}  // namespace platform
