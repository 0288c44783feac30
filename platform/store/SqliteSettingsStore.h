#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "platform/store/MemorySettingsStore.h"
#include "platform/store/SettingsStore.h"

namespace platform {

// Settings kept in one SQLite database file. Reads come from a cache loaded
// at open, so game code never waits on the disk. Writes update the cache and
// go into one open transaction of pending writes that Save(), Close() and the
// destructor commit: a crash loses at most the writes since the last commit
// and never leaves a damaged file. Main thread only.
class SqliteSettingsStore final : public SettingsStore {
 public:
  // Always returns a working store. A file that is damaged or unreadable is
  // renamed to "<file>.corrupt-<n>" (the first free n) and an empty one is
  // started; when no database can be opened at all, or the file is a newer
  // version's, values live in memory only and IsPersistent() is false. Each
  // case logs an error and leaves a Notice. A row whose value cannot be read
  // is kept as stored: writes to its key stay in memory.
  static std::unique_ptr<SqliteSettingsStore> Open(const std::filesystem::path& file);

  ~SqliteSettingsStore() override;
  SqliteSettingsStore(const SqliteSettingsStore&) = delete;
  SqliteSettingsStore& operator=(const SqliteSettingsStore&) = delete;

  int GetInt(std::string_view key, int defaultValue = 0) const override;
  void SetInt(std::string_view key, int value) override;
  float GetFloat(std::string_view key, float defaultValue = 0.0f) const override;
  void SetFloat(std::string_view key, float value) override;
  std::string GetString(std::string_view key, const std::string& defaultValue = "") const override;
  void SetString(std::string_view key, std::string_view value) override;

  bool HasKey(std::string_view key) const override;
  void DeleteKey(std::string_view key) override;
  void DeleteAll() override;

  // Commits and closes the database (quit). The store keeps answering from
  // memory afterwards, but nothing more reaches the file.
  void Close();

  bool IsPersistent() const { return connection_ != nullptr; }
  std::string Notice() const override { return notice_; }
  const std::filesystem::path& File() const { return file_; }

 protected:
  void Flush() override;

 private:
  struct Connection;
  struct OpenFailure {
    bool damaged;  // the file itself is bad, so moving it aside helps
    bool newer;    // a later version's file, left alone
    std::string reason;
  };

  explicit SqliteSettingsStore(std::filesystem::path file);

  std::optional<OpenFailure> Connect();
  bool BeginWrite();
  void Write(std::string_view key, const MemorySettingsStore::Value& value);
  bool Rewrite();
  void ReportFailure(const std::string& action, const std::string& message);

  std::filesystem::path file_;
  MemorySettingsStore cache_;
  std::unique_ptr<Connection> connection_;
  // The database has fallen behind the cache after a failed write; the next
  // Save writes the whole cache instead of single rows.
  bool resync_ = false;
  // Keys whose stored rows could not be read.
  std::set<std::string, std::less<>> held_;
  // Deletions since the last commit, for a rewrite after a failure.
  std::set<std::string, std::less<>> deleted_;
  bool deletedAll_ = false;
  std::string notice_;
};

}  // namespace platform
