#include "platform/store/DurableWrites.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/store/AtomicFile.h"
#include "platform/store/SqliteSettingsStore.h"
#include "support/TempFolder.h"

namespace platform {
namespace {

using testing_support::TempFolder;

// Records what the data folder held each time a save was announced.
class DurableWritesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    DurableWrites::SetListener([this] { seen_.push_back(Snapshot()); });
  }
  void TearDown() override { DurableWrites::SetListener({}); }

  // The save file's text and the stored level, as another reader sees them.
  std::string Snapshot() const {
    std::string error;
    const auto text = AtomicFile::Read(folder_.Path() / "save_1.json", &error);
    std::error_code ignored;
    std::filesystem::copy_file(folder_.Path() / "settings.db", folder_.Path() / "copy.db",
                               std::filesystem::copy_options::overwrite_existing, ignored);
    const auto copy = SqliteSettingsStore::Open(folder_.Path() / "copy.db");
    return text.value_or("-") + "/" + std::to_string(copy->GetInt("level", -1));
  }

  TempFolder folder_;
  std::vector<std::string> seen_;
};

TEST_F(DurableWritesTest, AReplacedFileIsAnnouncedOnceItIsWholeAndAFailedOneNever) {
  std::string error;
  ASSERT_TRUE(AtomicFile::Write(folder_.Path() / "save_1.json", "{\"wave\":3}", &error)) << error;
  EXPECT_FALSE(AtomicFile::Write(folder_.Path() / "missing" / "save_1.json", "{}", &error));
  EXPECT_EQ(seen_, (std::vector<std::string>{"{\"wave\":3}/-1"}));
}

TEST_F(DurableWritesTest, TheSettingsStoreAnnouncesEachCommitOnceAndNothingWhenNothingChanged) {
  const auto store = SqliteSettingsStore::Open(folder_.Path() / "settings.db");
  store->Save();  // nothing written yet
  store->SetInt("level", 4);
  store->Save();
  store->Save();
  {
    // Several owners' writes for one save: announced once, at the end.
    SettingsStore::FlushBatch batch(*store);
    store->SetInt("level", 5);
    store->Save();
    store->SetString("name", "x");
    store->Save();
    EXPECT_EQ(seen_.size(), 1u);
  }
  EXPECT_EQ(seen_, (std::vector<std::string>{"-/4", "-/5"}));
}

}  // namespace
}  // namespace platform
