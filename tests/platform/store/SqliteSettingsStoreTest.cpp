/*
 * Drives the settings store against real SQLite files: a test writes through one store, lets it go
 * and opens the same file again to see what was kept. A raw connection, plain byte access and a
 * forked child produce the states a store does not make itself, such as damaged pages, odd rows, a
 * held lock or a sudden death. The captured log and the store's notice show how trouble is
 * reported. A store has to be closed or destroyed before its file is inspected or damaged from
 * outside, because writes stay pending until Save, Close or destruction.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <string>

#include "support/TempFolder.h"
#include "platform/core/Log.h"
#include "platform/store/SqliteSettingsStore.h"

namespace platform {
namespace {

using testing_support::TempFolder;

// A file that cannot be opened gives an empty string and no failure.
std::string ReadBytes(const std::filesystem::path& file) {
  std::ifstream stream(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>());
}

// Replaces the whole content; the temporary stream closes before the function returns, so the
// bytes can be read at once.
void WriteBytes(const std::filesystem::path& file, const std::string& bytes) {
  std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

// The same 4096 bytes at each call, so a test can build the expected content again instead of
// keeping it. Index 0 gives 11, and index 7 gives 270 % 251 = 19.
std::string Garbage() {
  std::string bytes;
  for (int i = 0; i < 4096; ++i) bytes += static_cast<char>((i * 37 + 11) % 251);
  return bytes;
}

// Runs SQL on the file through a connection of the test's own.
void ExecRaw(const std::filesystem::path& file, const char* sql) {
  sqlite3* db = nullptr;
  // A failed ASSERT returns from this helper only; the calling test goes on.
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
  EXPECT_EQ(sqlite3_close(db), SQLITE_OK);
}

class SqliteSettingsStoreTest : public ::testing::Test {
 protected:
  // Opens the same file at each call, which is how the tests act out a restart.
  std::unique_ptr<SqliteSettingsStore> OpenStore() const { return SqliteSettingsStore::Open(file_); }
  std::filesystem::path Moved(int n) const { return file_.string() + ".corrupt-" + std::to_string(n); }
  std::string MovedMessage(const std::string& reason, int n) const {
    return "Settings store " + file_.string() + " is unreadable (" + reason + "); moved it to " + Moved(n).string() +
           " and started with empty settings";
  }

  // Every row as "key|type|value", in key order, read past the store.
  std::string Rows() const {
    sqlite3* db = nullptr;
    std::string rows;
    if (sqlite3_open(file_.c_str(), &db) == SQLITE_OK) {
      // Joining with a NULL column gives NULL, which is why the callback checks the pointer; such
      // a row becomes an empty line.
      sqlite3_exec(
          db, "SELECT key || '|' || type || '|' || value FROM settings ORDER BY key",
          [](void* into, int, char** columns, char**) {
            *static_cast<std::string*>(into) += std::string(columns[0] ? columns[0] : "") + "\n";
            // Any other value would make sqlite3_exec stop after this row.
            return 0;
          },
          &rows, nullptr);
    }
    // Also needed when opening failed, since SQLite usually hands out a handle even then; closing
    // a null one does nothing.
    sqlite3_close(db);
    return rows;
  }

  // Has to stay above file_, whose initialiser uses its path: members are built in order of
  // declaration.
  TempFolder folder_;
  std::filesystem::path file_ = folder_.Path() / "settings.db";
};

TEST_F(SqliteSettingsStoreTest, OpeningCreatesTheFile) {
  // Starts before the store does, because the lines logged while opening are what is checked.
  LogCapture log;
  const auto store = OpenStore();

  EXPECT_TRUE(store->IsPersistent());
  EXPECT_EQ(store->File(), file_);
  EXPECT_TRUE(std::filesystem::exists(file_));
  EXPECT_TRUE(log.Entries().empty());
}

TEST_F(SqliteSettingsStoreTest, EverythingWrittenSurvivesARestart) {
  {
    // The block destroys this store before the second one opens, so the values below come from the
    // file and not from memory.
    const auto store = OpenStore();
    store->SetInt("volume", 7);
    store->SetFloat("sensitivity", 0.1f);
    store->SetString("player name", "Zo\u00EB \"Z\" O'Neil");
    store->SetString("retyped", "was a string");
    // The second write changes the kind as well as the value; after the restart the string is gone
    // and GetString gives its fallback.
    store->SetInt("retyped", 9);
    store->SetInt("dropped", 1);
    store->DeleteKey("dropped");
    // SQLite turns a NaN bound as a double into NULL, so a plain binding would not bring this
    // value back.
    store->SetFloat("not a number", std::numeric_limits<float>::quiet_NaN());
    store->SetString("", "empty key");
    store->SetString("empty value", "");
    // The length 7 keeps the zero byte and what follows it; without it the key would end at "nul",
    // which is checked to be absent below.
    store->SetInt(std::string("nul\0key", 7), 5);
    // The quote in this key would end a string literal if keys were pasted into the SQL text.
    store->SetInt("'; DROP TABLE settings; --", 6);
    store->SetFloat("\u9375", -2.5f);
    store->Save();
  }
  LogCapture log;
  const auto store = OpenStore();

  EXPECT_EQ(store->GetInt("volume"), 7);
  EXPECT_EQ(store->GetFloat("sensitivity"), 0.1f);
  EXPECT_EQ(store->GetString("player name"), "Zo\u00EB \"Z\" O'Neil");
  EXPECT_EQ(store->GetInt("retyped"), 9);
  EXPECT_EQ(store->GetString("retyped", "none"), "none");
  EXPECT_FALSE(store->HasKey("dropped"));
  // NaN is unequal even to itself, so EXPECT_EQ would fail on the right answer.
  EXPECT_TRUE(std::isnan(store->GetFloat("not a number")));
  EXPECT_EQ(store->GetString(""), "empty key");
  // An empty stored string counts as present, so the fallback on the next line must not be used.
  EXPECT_TRUE(store->HasKey("empty value"));
  EXPECT_EQ(store->GetString("empty value", "none"), "");
  EXPECT_EQ(store->GetInt(std::string("nul\0key", 7)), 5);
  EXPECT_FALSE(store->HasKey("nul"));
  EXPECT_EQ(store->GetInt("'; DROP TABLE settings; --"), 6);
  EXPECT_EQ(store->GetFloat("\u9375"), -2.5f);
  EXPECT_TRUE(log.Entries().empty());
}

TEST_F(SqliteSettingsStoreTest, DeleteAllSurvivesARestart) {
  {
    const auto store = OpenStore();
    store->SetInt("a", 1);
    store->SetInt("b", 2);
    // Commits a and b first, so that DeleteAll has to remove rows already in the file and not just
    // pending ones.
    store->Save();
    store->DeleteAll();
    store->SetInt("c", 3);
    store->Save();
  }
  const auto store = OpenStore();
  EXPECT_FALSE(store->HasKey("a"));
  EXPECT_FALSE(store->HasKey("b"));
  EXPECT_EQ(store->GetInt("c"), 3);
}

// Quitting commits what was never saved explicitly.
TEST_F(SqliteSettingsStoreTest, DestroyingOrClosingCommitsPendingWrites) {
  // The store is a temporary, destroyed at the end of this statement, before the next one opens
  // the file.
  OpenStore()->SetInt("by destructor", 1);
  {
    const auto store = OpenStore();
    store->SetInt("by close", 2);
    store->Close();
    // A closed store goes on answering from memory, but nothing set from here on reaches the file.
    EXPECT_FALSE(store->IsPersistent());
    store->SetInt("after close", 3);
    EXPECT_EQ(store->GetInt("after close"), 3);
  }
  const auto store = OpenStore();
  EXPECT_EQ(store->GetInt("by destructor"), 1);
  EXPECT_EQ(store->GetInt("by close"), 2);
  EXPECT_FALSE(store->HasKey("after close"));
}

TEST_F(SqliteSettingsStoreTest, AKilledProcessKeepsTheLastCommittedState) {
  // The child commits score 1, leaves score 2 uncommitted and kills itself; the parent then opens
  // what is left on disk.
  const pid_t child = fork();
  ASSERT_NE(child, -1);
  if (child == 0) {
    // No destructors run here: the store dies with its transaction open.
    const auto store = OpenStore();
    // _exit skips destructors and exit handlers copied from the parent; the codes 2 and 3 tell the
    // two early ends apart in the failure message.
    if (!store->IsPersistent()) _exit(2);
    store->SetInt("score", 1);
    store->Save();
    store->SetInt("score", 2);
    store->SetString("unsaved", "x");
    // SIGKILL cannot be caught, so no code of the child gets to commit or roll back.
    kill(getpid(), SIGKILL);
    _exit(3);
  }
  int status = 0;
  // The child must be gone before the file is opened here, because its locks last as long as its
  // process.
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status)) << "child exited with " << WEXITSTATUS(status);
  ASSERT_EQ(WTERMSIG(status), SIGKILL);
  // The crash happened inside a transaction that had already touched the file.
  ASSERT_TRUE(std::filesystem::exists(file_.string() + "-journal"));

  LogCapture log;
  const auto store = OpenStore();
  EXPECT_TRUE(store->IsPersistent());
  // SQLite uses the leftover journal to undo the open transaction, whether or not changed pages
  // had reached the file.
  EXPECT_EQ(store->GetInt("score"), 1);
  EXPECT_FALSE(store->HasKey("unsaved"));
  EXPECT_TRUE(log.Entries().empty());
}

// One way to spoil the file: name ends up in the test's name, apply does the damage, and reason is
// the text expected in brackets in the error line.
struct Damage {
  const char* name;
  std::function<void(const std::filesystem::path& file)> apply;
  const char* reason;
};

// The base fixture already derives from testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class SqliteSettingsStoreDamageTest : public SqliteSettingsStoreTest, public ::testing::WithParamInterface<Damage> {};

TEST_P(SqliteSettingsStoreDamageTest, DamagedFileIsMovedAsideAndAFreshStoreStarts) {
  GetParam().apply(file_);
  // Read before the store opens, since opening moves the file away.
  const std::string damagedBytes = ReadBytes(file_);

  LogCapture log;
  const auto store = OpenStore();

  // One error with full paths and the reason, and one warning that repeats the player's notice.
  EXPECT_EQ(log.Entries().size(), 2u);
  EXPECT_TRUE(log.Contains(LogLevel::Error, MovedMessage(GetParam().reason, 1))) << log.Entries().front().text;
  // The player's line says what happened and where the old file is.
  EXPECT_EQ(store->Notice(),
            "Saved progress unreadable: set aside as settings.db.corrupt-1; new start");
  EXPECT_TRUE(log.Contains(LogLevel::Warning, store->Notice()));
  EXPECT_EQ(ReadBytes(Moved(1)), damagedBytes);
  EXPECT_TRUE(store->IsPersistent());
  // The BrokenPage file did hold a volume of 1; nothing is carried over from a damaged file.
  EXPECT_FALSE(store->HasKey("volume"));

  store->SetInt("volume", 4);
  store->Close();
  EXPECT_EQ(OpenStore()->GetInt("volume"), 4);
}

INSTANTIATE_TEST_SUITE_P(
    Damages, SqliteSettingsStoreDamageTest,
    ::testing::Values(
        Damage{"GarbageBytes", [](const std::filesystem::path& file) { WriteBytes(file, Garbage()); },
               "integrity check: file is not a database"},
        Damage{"BrokenPage",
               [](const std::filesystem::path& file) {
                 {
                   // The inner block ends the store, which commits the rows before the bytes are
                   // read.
                   const auto store = SqliteSettingsStore::Open(file);
                   // Over 20,000 bytes of values, enough to spread the table over more than the
                   // three pages asked for below.
                   for (int i = 0; i < 200; ++i) store->SetString("key " + std::to_string(i), std::string(100, 'v'));
                   store->SetInt("volume", 1);
                 }
                 std::string bytes = ReadBytes(file);
                 ASSERT_GT(bytes.size(), 3 * 4096u);
                 // With 4096-byte pages, page 3 starts at offset 8192; the 64 bytes overwrite its
                 // header, so the file still opens and only the integrity check finds the damage.
                 bytes.replace(2 * 4096, 64, std::string(64, '\xAB'));
                 WriteBytes(file, bytes);
               },
               "integrity check: *** in database main *** Page 3: btreeInitPage() returns error code 11"},
        Damage{"ForeignSchema",
               [](const std::filesystem::path& file) {
                 // A sound database whose settings table has other columns: it passes the
                 // integrity check and fails when the key column is read.
                 ExecRaw(file,
                         "CREATE TABLE settings (name TEXT, volume INTEGER); INSERT INTO settings VALUES ('a', 1)");
               },
               "schema: no such column: key"}),
    [](const ::testing::TestParamInfo<Damage>& info) { return std::string(info.param.name); });

TEST_F(SqliteSettingsStoreTest, EachDamageGetsItsOwnName) {
  WriteBytes(file_, "first " + Garbage());
  // Takes number 2 in advance, so the second damaged file has to skip it and become number 3.
  WriteBytes(Moved(2), "left from an earlier session");
  LogCapture log;

  // Opening moves the first damaged file to number 1, and the write then goes into a fresh file,
  // which the next line overwrites.
  OpenStore()->SetInt("kept", 1);
  WriteBytes(file_, "second " + Garbage());
  const auto store = OpenStore();

  EXPECT_TRUE(log.Contains(LogLevel::Error, MovedMessage("integrity check: file is not a database", 1)));
  EXPECT_TRUE(log.Contains(LogLevel::Error, MovedMessage("integrity check: file is not a database", 3)));
  EXPECT_EQ(ReadBytes(Moved(1)), "first " + Garbage());
  EXPECT_EQ(ReadBytes(Moved(2)), "left from an earlier session");
  EXPECT_EQ(ReadBytes(Moved(3)), "second " + Garbage());
  EXPECT_TRUE(store->IsPersistent());
  EXPECT_FALSE(store->HasKey("kept"));
}

// Money stored as 2^40 or as text once came back as 0 at the next save.
TEST_F(SqliteSettingsStoreTest, RowsThatCannotBeReadAreKeptAsStored) {
  // Creates the table with one good row; the store is gone again before the raw inserts.
  OpenStore()->SetInt("good", 1);
  ExecRaw(file_,
          "INSERT INTO settings VALUES ('text as int', 'int', 'seven');"
          "INSERT INTO settings VALUES ('too big', 'int', 1099511627776);"
          "INSERT INTO settings VALUES ('unknown type', 'vector', 1)");
  // Taken before the store sees the odd rows, to be compared with the file after a save and a
  // close.
  const std::string rowsBefore = Rows();
  LogCapture log;
  {
    const auto store = OpenStore();
    EXPECT_EQ(store->GetInt("good"), 1);
    // An unreadable row counts as absent, so callers get their defaults. 1099511627776 is 2^40,
    // far above the 2147483647 a 32-bit int can hold.
    EXPECT_FALSE(store->HasKey("text as int"));
    EXPECT_FALSE(store->HasKey("too big"));
    EXPECT_FALSE(store->HasKey("unknown type"));
    EXPECT_EQ(log.Entries().size(), 4u);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Settings store " + file_.string() +
                                                  ": entry \"too big\" has an unreadable value; it is kept as stored"));
    EXPECT_EQ(store->Notice(), "3 saved values unreadable: kept as stored, defaults used");

    // The game plays on with what it writes, in memory.
    store->SetInt("too big", 0);
    store->SetString("text as int", "0");
    // 0 is the value just written; 5 would mean that the write had been dropped from memory too.
    EXPECT_EQ(store->GetInt("too big", 5), 0);
    store->Save();
  }
  EXPECT_EQ(Rows(), rowsBefore);
}

TEST_F(SqliteSettingsStoreTest, NoUsableLocationKeepsSettingsInMemory) {
  // SQLite creates a missing file but not a missing folder, so opening fails here.
  const std::filesystem::path file = folder_.Path() / "missing" / "settings.db";
  LogCapture log;
  const auto store = SqliteSettingsStore::Open(file);

  EXPECT_FALSE(store->IsPersistent());
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Settings store " + file.string() +
                                                " cannot be opened (open: unable to open database file); "
                                                "settings are kept in memory only"))
      << log.Entries().front().text;
  EXPECT_EQ(store->Notice(),
            "Progress is not saved this time (open: unable to open database file)");
  store->SetInt("volume", 3);
  // Saving without a file must do no harm; the last check shows that it does not create the folder
  // either.
  store->Save();
  EXPECT_EQ(store->GetInt("volume"), 3);
  EXPECT_FALSE(std::filesystem::exists(file.parent_path()));
}

// Another writer holding the file makes single writes fail; the store keeps
// the values and writes them all at the next save that can reach the file.
TEST_F(SqliteSettingsStoreTest, WritesBlockedByAnotherWriterReachTheFileAtTheNextSave) {
  OpenStore()->SetInt("before", 1);
  // A row of a later version's kind, which this one cannot read.
  ExecRaw(file_, "INSERT INTO settings VALUES ('from a later version', 'vector', '1,2,3')");
  const auto store = OpenStore();

  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(file_.c_str(), &other), SQLITE_OK);
  // Holds the whole file, so the store cannot start a transaction of its own.
  ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
  LogCapture log;
  store->SetInt("blocked", 2);
  store->SetString("also blocked", "x");
  store->DeleteKey("before");
  // Three writes fail but only one line is logged, so a lasting lock does not flood the log.
  EXPECT_EQ(log.Entries().size(), 1u);
  EXPECT_TRUE(log.Contains(LogLevel::Error,
                           "Settings store " + file_.string() + ": starting a transaction failed: database is locked"))
      << log.Entries().front().text;
  ASSERT_EQ(sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr), SQLITE_OK);
  ASSERT_EQ(sqlite3_close(other), SQLITE_OK);

  // Catches up on all three changes, the deletion included; the log count stays at 1 because this
  // save succeeds.
  store->Save();
  EXPECT_EQ(log.Entries().size(), 1u);
  store->Close();
  const auto reopened = OpenStore();
  EXPECT_FALSE(reopened->HasKey("before"));
  EXPECT_EQ(reopened->GetInt("blocked"), 2);
  EXPECT_EQ(reopened->GetString("also blocked"), "x");
  reopened->Close();
  // Catching up must leave alone the rows the store could not read; rewriting the table from
  // memory would lose this one.
  EXPECT_NE(Rows().find("from a later version|vector|1,2,3"), std::string::npos) << Rows();
}

// A later layout is read as far as it goes and never written to.
TEST_F(SqliteSettingsStoreTest, AFileOfANewerLayoutIsReadAndLeftAlone) {
  OpenStore()->SetInt("level", 7);
  // user_version is a number in the database header that SQLite leaves to the application; the
  // rows themselves stay readable.
  ExecRaw(file_, "PRAGMA user_version = 2");
  const std::string bytes = ReadBytes(file_);
  const auto store = OpenStore();
  EXPECT_FALSE(store->IsPersistent());
  EXPECT_EQ(store->GetInt("level"), 7);
  EXPECT_EQ(store->Notice(),
            "Saved progress is from a newer version: left as it is, not saved");
  store->SetInt("level", 8);
  // Closing would normally commit the 8; comparing bytes shows that not even the file header was
  // touched.
  store->Close();
  EXPECT_EQ(ReadBytes(file_), bytes);
}

}  // namespace
}  // namespace platform
