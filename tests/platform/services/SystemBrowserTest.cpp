/*
 * Checks that http and https addresses are handed to the installed opener and recorded, that
 * others are turned away before it, and that the opener's own failure comes back from Open.
 */
#include "platform/services/SystemBrowser.h"

#include <gtest/gtest.h>

#include "platform/core/Log.h"

namespace {

using platform::SystemBrowser;

class SystemBrowserTest : public ::testing::Test {
 protected:
  SystemBrowserTest() { SystemBrowser::ClearRecord(); }
  ~SystemBrowserTest() override {
    // The openers installed below refer to locals of their test, so they must not outlast it.
    SystemBrowser::RemoveOpener();
    SystemBrowser::ClearRecord();
  }
};

TEST_F(SystemBrowserTest, WebAddressesReachTheOpenerAndTheRecord) {
  std::vector<std::string> opened;
  SystemBrowser::InstallOpener([&](const std::string& url) {
    opened.push_back(url);
    return true;
  });
  EXPECT_TRUE(SystemBrowser::Open("https://127.0.0.1/privacy"));
  EXPECT_EQ(opened, std::vector<std::string>{"https://127.0.0.1/privacy"});
  EXPECT_EQ(SystemBrowser::Requested(), opened);
}

TEST_F(SystemBrowserTest, OtherAddressesNeverReachTheOpener) {
  bool called = false;
  // The assignment also returns true, so this opener would report success and a false from Open
  // has to come from the address check.
  SystemBrowser::InstallOpener([&](const std::string&) { return called = true; });
  platform::LogCapture log;
  for (const char* url : {"", "file:///bin/sh", "/usr/bin/xterm", "httpx://a", "javascript:1"}) {
    EXPECT_FALSE(SystemBrowser::Open(url)) << url;
  }
  EXPECT_FALSE(called);
  EXPECT_TRUE(SystemBrowser::Requested().empty());
}

TEST_F(SystemBrowserTest, AnOpenerThatFailsIsReported) {
  SystemBrowser::InstallOpener([](const std::string&) { return false; });
  EXPECT_FALSE(SystemBrowser::Open("http://127.0.0.1/review"));
}

}  // namespace
