/*
 * Checks that the global settings access point follows the installed store and returns to its own
 * fallback store when that is removed.
 */
#include <gtest/gtest.h>

#include "platform/store/MemorySettingsStore.h"
#include "platform/store/Settings.h"

namespace platform {
namespace {

TEST(SettingsTest, GameCodeReachesTheInstalledStoreAndFallsBackToMemory) {
  Settings::Store().SetInt("settings-test", 1);

  MemorySettingsStore installed;
  Settings::Use(&installed);
  EXPECT_EQ(&Settings::Store(), &installed);
  Settings::Store().SetInt("settings-test", 2);
  EXPECT_EQ(installed.GetInt("settings-test"), 2);

  Settings::Use(nullptr);
  EXPECT_NE(&Settings::Store(), &installed);
  EXPECT_EQ(Settings::Store().GetInt("settings-test"), 1);
  // The fallback store outlives this test, so the key is removed again.
  Settings::Store().DeleteKey("settings-test");
}

}  // namespace
}  // namespace platform
