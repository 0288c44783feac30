// A saving session killed at random instants: whatever moment the process
// dies, the settings file opens clean and holds the keys of one completed
// save, never a mix of two.
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "game/economy/SaveManager.h"
#include "platform/backends/headless/HeadlessClock.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/World.h"
#include "platform/store/Settings.h"
#include "platform/store/SqliteSettingsStore.h"
#include "support/TempFolder.h"

namespace {

// Several owners are needed because the fault looked for lies between them: one owner's keys new
// and another's still old.
constexpr int kOwners = 3;
constexpr int kKeysPerOwner = 4;

std::string KeyOf(int owner, int key) { return "owner" + std::to_string(owner) + "_" + std::to_string(key); }

// Writes its keys with the save's number and flushes at once, as the
// game's owners do.
class NumberedOwner : public platform::Behaviour {
 public:
  void OnEnable() override {
    Listen(game::SaveManager::OnSave, [this] {
      platform::SettingsStore& store = platform::Settings::Store();
      for (int key = 0; key < kKeysPerOwner; ++key) store.SetInt(KeyOf(index, key), *number);
      // This flush runs in the middle of the manager's save. It must not make one owner's keys
      // durable by themselves, or a kill before the next owner would leave a mix.
      store.Save();
    });
  }
  int index = 0;
  // Shared by the owners and raised by the child's loop before each save, so the twelve keys of
  // one save carry the same value.
  const int* number = nullptr;
};

// The child: saves as fast as it can until it is killed.
[[noreturn]] void SaveForever(const std::filesystem::path& file) {
  // The previous sink is not needed again, since this process ends only by being killed.
  const platform::Log::Sink quiet = platform::Log::SetSink([](platform::LogLevel, std::string_view) {});
  static_cast<void>(quiet);
  std::unique_ptr<platform::SqliteSettingsStore> store = platform::SqliteSettingsStore::Open(file);
  platform::Settings::Use(store.get());
  // Continues from the stored number, so numbers grow across runs and an older save coming back
  // can be recognised.
  int number = store->GetInt(KeyOf(0, 0), 0);
  platform::World world;
  platform::HeadlessClock clock(world);
  {
    const platform::Scene::BuildScope scope(world.scene());
    for (int i = 0; i < kOwners; ++i) {
      auto& owner = world.scene().CreateObject("owner").AddComponent<NumberedOwner>();
      owner.index = i;
      owner.number = &number;
    }
    world.scene().CreateObject("SaveManager").AddComponent<game::SaveManager>();
  }
  // SaveManager ignores saves until its load has run, so the loop may start only after that delay;
  // the extra 0.1 s avoids landing right on the boundary.
  clock.Seconds(game::SaveManager::kLoadDelay + 0.1f);
  for (;;) {
    ++number;
    game::SaveManager::Instance->Save();
  }
}

// Asks SQLite itself, over a read-only connection of its own, whether the file is sound. Returns
// "ok" for a sound file, the first row of findings otherwise, and "cannot open" when the check
// could not run.
std::string IntegrityCheck(const std::filesystem::path& file) {
  sqlite3* db = nullptr;
  std::string verdict = "cannot open";
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_stmt* check = nullptr;
    if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &check, nullptr) == SQLITE_OK &&
        sqlite3_step(check) == SQLITE_ROW) {
      // The text belongs to the statement and is copied here, before finalize frees it.
      verdict = reinterpret_cast<const char*>(sqlite3_column_text(check, 0));
    }
    sqlite3_finalize(check);
  }
  // Also reached when opening failed, because SQLite can hand out a handle that needs closing even
  // then.
  sqlite3_close(db);
  return verdict;
}

// Looks for a file whose name carries the mark of a database set aside as corrupt. Without this
// check, a fresh store put in its place could pass for a clean one.
bool AnyMovedAside(const std::filesystem::path& folder) {
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    if (entry.path().filename().string().find(".corrupt-") != std::string::npos) return true;
  }
  return false;
}

TEST(SaveCrashTest, AKillAtAnyInstantLeavesTheKeysOfOneCompletedSave) {
  const testing_support::TempFolder folder;
  const std::filesystem::path file = folder.Path() / "settings.db";
  // The fixed seed repeats the same delays on every execution; where exactly a kill hits still
  // depends on the scheduler.
  std::mt19937 random(20261224);
  std::uniform_int_distribution<int> delayMicroseconds(0, 15000);
  int lastNumber = 0;
  for (int run = 0; run < 200; ++run) {
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // Never returns, so the child cannot run on into the parent's checks or the test runner.
    if (child == 0) SaveForever(file);
    std::this_thread::sleep_for(std::chrono::microseconds(delayMicroseconds(random)));
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    // A child that ended by itself was not interrupted while saving, and its run would prove
    // nothing.
    ASSERT_TRUE(WIFSIGNALED(status)) << "run " << run;

    // Opening the store rolls back a save the kill interrupted.
    {
      // The block closes this store before IntegrityCheck opens the file and before the next child
      // is forked.
      std::unique_ptr<platform::SqliteSettingsStore> store = platform::SqliteSettingsStore::Open(file);
      ASSERT_TRUE(store->IsPersistent()) << "run " << run;
      // One key serves as the reference for all 3 * 4 = 12. Zero is a valid answer when the kill
      // came before the first save completed.
      const int number = store->GetInt(KeyOf(0, 0), 0);
      for (int owner = 0; owner < kOwners; ++owner) {
        for (int key = 0; key < kKeysPerOwner; ++key) {
          ASSERT_EQ(store->GetInt(KeyOf(owner, key), 0), number) << "run " << run << ", " << KeyOf(owner, key);
        }
      }
      // Equal is allowed: a child killed before it completed a save leaves the previous number in
      // place.
      ASSERT_GE(number, lastNumber) << "run " << run << ": an older save came back";
      lastNumber = number;
    }
    ASSERT_EQ(IntegrityCheck(file), "ok") << "run " << run;
    ASSERT_FALSE(AnyMovedAside(folder.Path())) << "run " << run;
  }
  // Without this, a run in which no save ever completed would pass with every key at zero.
  EXPECT_GT(lastNumber, 0) << "some saves completed";
}

}  // namespace
