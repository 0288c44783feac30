/*
 * Runs one set of tests against three kinds of settings store: in memory, on an SQLite file, and
 * on SQLite with a path whose folder is missing. For each test and kind, the fixture builds a new
 * store through the kind's make function in a fresh folder, and the test then sees it through the
 * SettingsStore interface alone. A rule added here therefore binds all three kinds. What survives
 * a restart is not covered, because no test here opens a store twice.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "support/TempFolder.h"
#include "platform/core/Log.h"
#include "platform/store/MemorySettingsStore.h"
#include "platform/store/SqliteSettingsStore.h"

namespace platform {
namespace {

using testing_support::TempFolder;

// Every store keeps the same promises; a store that could not reach its
// database still keeps them in memory.
struct StoreKind {
  const char* name;
  std::function<std::unique_ptr<SettingsStore>(const std::filesystem::path& folder)> make;
};

class SettingsStoreContract : public ::testing::TestWithParam<StoreKind> {
 protected:
  void SetUp() override { store_ = GetParam().make(folder_.Path()); }

  // Members are destroyed in reverse order, so the store goes first, while its log capture and
  // folder still exist. Declaring store_ above folder_ would remove the folder under an open
  // database.
  TempFolder folder_;
  LogCapture log_;
  std::unique_ptr<SettingsStore> store_;
};

TEST_P(SettingsStoreContract, MissingKeysGiveTheDefaults) {
  EXPECT_FALSE(store_->HasKey("absent"));
  EXPECT_EQ(store_->GetInt("absent"), 0);
  EXPECT_EQ(store_->GetInt("absent", 7), 7);
  EXPECT_EQ(store_->GetFloat("absent"), 0.0f);
  EXPECT_EQ(store_->GetFloat("absent", 2.5f), 2.5f);
  EXPECT_EQ(store_->GetString("absent"), "");
  EXPECT_EQ(store_->GetString("absent", "fallback"), "fallback");
}

TEST_P(SettingsStoreContract, ValuesReadBackExactly) {
  const std::string longText(100000, 'x');
  store_->SetInt("int.max", std::numeric_limits<int>::max());
  store_->SetInt("int.min", std::numeric_limits<int>::min());
  store_->SetFloat("float.tenth", 0.1f);
  store_->SetFloat("float.negativeZero", -0.0f);
  store_->SetFloat("float.smallest", std::numeric_limits<float>::denorm_min());
  store_->SetFloat("float.infinity", std::numeric_limits<float>::infinity());
  store_->SetString("string.empty", "");
  store_->SetString("string.long", longText);
  // The explicit length carries the text past its embedded nul; built from the bare literal, the
  // string would stop at "nul".
  store_->SetString("string.odd", std::string("quote' \"double\" \xC3\xBC nul\0end", 25));

  EXPECT_EQ(store_->GetInt("int.max"), std::numeric_limits<int>::max());
  EXPECT_EQ(store_->GetInt("int.min"), std::numeric_limits<int>::min());
  EXPECT_EQ(store_->GetFloat("float.tenth"), 0.1f);
  // -0.0f equals 0.0f, so an equality check would miss a lost sign. The default 1.0f has no sign
  // bit, so a missing key fails here too.
  EXPECT_TRUE(std::signbit(store_->GetFloat("float.negativeZero", 1.0f)));
  EXPECT_EQ(store_->GetFloat("float.smallest"), std::numeric_limits<float>::denorm_min());
  EXPECT_EQ(store_->GetFloat("float.infinity"), std::numeric_limits<float>::infinity());
  EXPECT_TRUE(store_->HasKey("string.empty"));
  EXPECT_EQ(store_->GetString("string.empty", "fallback"), "");
  EXPECT_EQ(store_->GetString("string.long"), longText);
  EXPECT_EQ(store_->GetString("string.odd"), std::string("quote' \"double\" \xC3\xBC nul\0end", 25));
}

// Nothing is converted between types: the string "12" read as an int gives the default -1, not 12.
// A mismatched read also leaves the entry in place, as the HasKey checks show.
TEST_P(SettingsStoreContract, ReadingWithAnotherTypeGivesTheDefault) {
  store_->SetInt("int", 3);
  store_->SetFloat("float", 0.5f);
  store_->SetString("string", "12");

  EXPECT_EQ(store_->GetFloat("int", -1.0f), -1.0f);
  EXPECT_EQ(store_->GetString("int", "none"), "none");
  EXPECT_EQ(store_->GetInt("float", -1), -1);
  EXPECT_EQ(store_->GetString("float", "none"), "none");
  EXPECT_EQ(store_->GetInt("string", -1), -1);
  EXPECT_EQ(store_->GetFloat("string", -1.0f), -1.0f);
  EXPECT_TRUE(store_->HasKey("int"));
  EXPECT_TRUE(store_->HasKey("float"));
  EXPECT_TRUE(store_->HasKey("string"));
}

// A key holds one value of one type, so each write has to drop what the former type left behind.
TEST_P(SettingsStoreContract, WritingAnotherTypeReplacesTheValue) {
  store_->SetInt("key", 3);
  store_->SetString("key", "three");
  EXPECT_EQ(store_->GetInt("key", -1), -1);
  EXPECT_EQ(store_->GetString("key"), "three");

  store_->SetFloat("key", 3.5f);
  EXPECT_EQ(store_->GetString("key", "none"), "none");
  EXPECT_EQ(store_->GetFloat("key"), 3.5f);

  store_->SetInt("key", 4);
  EXPECT_EQ(store_->GetFloat("key", -1.0f), -1.0f);
  EXPECT_EQ(store_->GetInt("key"), 4);
}

TEST_P(SettingsStoreContract, DeleteKeyRemovesOnlyThatKey) {
  store_->SetInt("keep", 1);
  store_->SetString("drop", "x");
  store_->DeleteKey("drop");
  store_->DeleteKey("never-set");

  EXPECT_FALSE(store_->HasKey("drop"));
  EXPECT_EQ(store_->GetString("drop", "gone"), "gone");
  EXPECT_EQ(store_->GetInt("keep"), 1);
}

TEST_P(SettingsStoreContract, DeleteAllEmptiesTheStoreAndLeavesItUsable) {
  store_->SetInt("a", 1);
  store_->SetFloat("b", 2.0f);
  store_->SetString("c", "3");
  store_->DeleteAll();

  EXPECT_FALSE(store_->HasKey("a"));
  EXPECT_FALSE(store_->HasKey("b"));
  EXPECT_FALSE(store_->HasKey("c"));
  store_->SetInt("a", 5);
  EXPECT_EQ(store_->GetInt("a"), 5);
}

TEST_P(SettingsStoreContract, OddKeysAreDistinctKeys) {
  const std::vector<std::string> keys = {
      "",
      "with space",
      "single'quote",
      "double\"quote",
      "'; DROP TABLE settings; --",
      "\u00FCnic\u00F8de \u9375",
      "tab\tnew\nline",
      std::string("nul\0inside", 10),
      std::string("nul\0other", 9),
      "Key",
      "key",
  };
  // Each key gets 100 plus its index, so keys that the store merged would show up as a wrong
  // number. The two keys starting with "nul" differ only after the nul byte, and the last two only
  // in case.
  for (std::size_t i = 0; i < keys.size(); ++i) store_->SetInt(keys[i], static_cast<int>(i) + 100);
  store_->Save();

  for (std::size_t i = 0; i < keys.size(); ++i) {
    EXPECT_EQ(store_->GetInt(keys[i]), static_cast<int>(i) + 100) << "key #" << i;
  }
  store_->DeleteKey("'; DROP TABLE settings; --");
  EXPECT_FALSE(store_->HasKey("'; DROP TABLE settings; --"));
  // There are 11 keys, so the last one, at index 10, holds 110, which is 11 + 99.
  EXPECT_EQ(store_->GetInt("key"), static_cast<int>(keys.size()) + 99);
}

TEST_P(SettingsStoreContract, SavingLogsNothing) {
  store_->SetInt("a", 1);
  store_->Save();
  store_->Save();
  EXPECT_EQ(store_->GetInt("a"), 1);
  // The streamed part runs only when the check fails, so front() is not called on an empty list.
  EXPECT_TRUE(log_.Entries().empty()) << log_.Entries().front().text;
}

INSTANTIATE_TEST_SUITE_P(
    Stores, SettingsStoreContract,
    ::testing::Values(StoreKind{"Memory",
                                [](const std::filesystem::path&) { return std::make_unique<MemorySettingsStore>(); }},
                      StoreKind{"Sqlite",
                                [](const std::filesystem::path& folder) -> std::unique_ptr<SettingsStore> {
                                  return SqliteSettingsStore::Open(folder / "settings.db");
                                }},
                      StoreKind{"SqliteMemoryOnly",
                                [](const std::filesystem::path& folder) -> std::unique_ptr<SettingsStore> {
                                  // Its open error is asserted in SqliteSettingsStoreTest.
                                  LogCapture expectedError;
                                  // SavingLogsNothing demands an empty log_, so the expected open
                                  // error has to land in the local capture, which ends when this
                                  // function returns.
                                  return SqliteSettingsStore::Open(folder / "missing" / "settings.db");
                                }}),
    [](const ::testing::TestParamInfo<StoreKind>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace platform
