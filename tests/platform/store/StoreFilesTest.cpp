/*
 * Checks three guards around stored data: replacing a file as a whole, keeping a data folder to
 * one owner, and gathering several flushes into one. The first two work on real files in a
 * temporary folder, the third on a store that counts its saves. Failed calls are judged by their
 * error text and by what they leave on disk.
 */
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "platform/store/AtomicFile.h"
#include "platform/store/DataFolderLock.h"
#include "platform/store/SettingsStore.h"
#include "support/CountingSettingsStore.h"
#include "support/TempFolder.h"

namespace {

using platform::AtomicFile;
using platform::DataFolderLock;
using testing_support::TempFolder;

std::string Slurp(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Counts direct entries only, folders included, so a leftover temporary file shows up as one more.
int FilesIn(const std::filesystem::path& folder) {
  int count = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder)) ++count;
  return count;
}

TEST(AtomicFileTest, ReplacesTheWholeTextAndLeavesNoTemporaryFile) {
  const TempFolder folder;
  const std::filesystem::path file = folder.Path() / "save_1.json";
  std::string error;
  ASSERT_TRUE(AtomicFile::Write(file, "a much longer first text", &error)) << error;
  // Shorter than the first text on purpose: writing over the old bytes in place would leave its
  // tail behind.
  ASSERT_TRUE(AtomicFile::Write(file, "short", &error)) << error;
  EXPECT_EQ(Slurp(file), "short");
  EXPECT_EQ(AtomicFile::Read(file, &error), "short");
  EXPECT_EQ(FilesIn(folder.Path()), 1);
}

TEST(AtomicFileTest, AFailedWriteNamesTheFileAndKeepsTheOldText) {
  const TempFolder folder;
  // A folder where the file should be: the rename over it fails.
  const std::filesystem::path blocked = folder.Path() / "save_2.json";
  // The folder inside keeps the blocked one from being empty, and shows afterwards that nothing
  // was removed.
  std::filesystem::create_directories(blocked / "inside");
  std::string error;
  EXPECT_FALSE(AtomicFile::Write(blocked, "text", &error));
  EXPECT_NE(error.find("save_2.json"), std::string::npos) << error;
  EXPECT_TRUE(std::filesystem::is_directory(blocked / "inside"));
  EXPECT_EQ(FilesIn(folder.Path()), 1) << "no temporary file is left behind";

  // Cleared so that the check below sees only what the next call reports.
  error.clear();
  EXPECT_FALSE(AtomicFile::Write(folder.Path() / "missing" / "save_1.json", "text", &error));
  EXPECT_FALSE(error.empty());
  EXPECT_FALSE(AtomicFile::Read(folder.Path() / "missing" / "save_1.json", &error));
}

TEST(DataFolderLockTest, ASecondOwnerIsRefusedWithTheFolderAndTheHolder) {
  const TempFolder folder;
  std::string error;
  // The lock lasts as long as this object does.
  std::unique_ptr<DataFolderLock> first = DataFolderLock::Take(folder.Path(), &error);
  ASSERT_TRUE(first) << error;

  // Refused even within one process, which is why the holder named below is this test's own
  // process id.
  EXPECT_FALSE(DataFolderLock::Take(folder.Path(), &error));
  EXPECT_NE(error.find(folder.Path().string()), std::string::npos) << error;
  EXPECT_NE(error.find("in use by another copy"), std::string::npos) << error;
  EXPECT_NE(error.find("(process " + std::to_string(::getpid()) + ")"), std::string::npos) << error;

  // Destroying the owner releases the folder, so the next Take succeeds.
  first.reset();
  EXPECT_TRUE(DataFolderLock::Take(folder.Path(), &error)) << "released with its owner: " << error;
}

// The lock file was opened through a link and truncated, so a link named
// like it had the process id written over whatever it pointed at.
TEST(DataFolderLockTest, ALinkOrAFolderInTheLocksPlaceIsRefusedAndLeftAlone) {
  const TempFolder folder;
  const std::filesystem::path target = folder.Path() / "precious.txt";
  std::ofstream(target) << "kept";
  std::filesystem::create_directory(folder.Path() / "link");
  // The lock's name leads to precious.txt, so opening it through the link would reach that file.
  std::filesystem::create_symlink(target, folder.Path() / "link" / DataFolderLock::kFileName);
  std::filesystem::create_directories(folder.Path() / "folder" / DataFolderLock::kFileName);
  struct Case {
    const char* sub;
    const char* says;
  };
  for (const Case c : {Case{"link", " is a symbolic link"}, Case{"folder", " is not a regular file"}}) {
    std::string error;
    // Starts as the value that is not expected, so the check for Other proves that Take set it.
    DataFolderLock::Refusal refusal = DataFolderLock::Refusal::InUse;
    EXPECT_FALSE(DataFolderLock::Take(folder.Path() / c.sub, &error, &refusal)) << c.sub;
    EXPECT_EQ(error, (folder.Path() / c.sub / DataFolderLock::kFileName).string() + c.says +
                         "; remove it, or choose another folder with --data-dir");
    EXPECT_EQ(refusal, DataFolderLock::Refusal::Other);
  }
  EXPECT_EQ(Slurp(target), "kept");
}

TEST(FlushBatchTest, FlushesAskedForInsideNestedBatchesHappenOnceAtTheOutermostEnd) {
  testing_support::CountingSettingsStore store;
  {
    // Needs a name: an unnamed batch would be destroyed at the end of its own statement and hold
    // nothing back.
    const platform::SettingsStore::FlushBatch outer(store);
    store.Save();
    {
      const platform::SettingsStore::FlushBatch inner(store);
      store.Save();
    }
    EXPECT_EQ(store.saves, 0) << "held until the outer batch ends";
    // Asked for after the inner batch has ended, and still held: three requests in all give one
    // save at the closing brace.
    store.Save();
  }
  EXPECT_EQ(store.saves, 1);

  { const platform::SettingsStore::FlushBatch quiet(store); }
  EXPECT_EQ(store.saves, 1) << "a batch nobody asked to flush flushes nothing";
  store.Save();
  EXPECT_EQ(store.saves, 2) << "outside a batch a save flushes at once";
}

}  // namespace
