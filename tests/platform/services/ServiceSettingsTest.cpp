/*
 * Checks how service settings are loaded from a JSON file and changed one by one. A missing file
 * is a valid state that leaves the defaults, while a file that is present but wrong is refused as
 * a whole with an error naming the file and the problem.
 */
#include "platform/services/ServiceSettings.h"

#include <gtest/gtest.h>

#include <fstream>

#include "tests/support/TempFolder.h"

namespace {

using platform::ServiceSettings;

TEST(ServiceSettingsTest, MissingFileGivesEmptyAddresses) {
  testing_support::TempFolder folder;
  std::string error;
  const auto settings = ServiceSettings::Load(folder.Path() / ServiceSettings::kFileName, &error);
  ASSERT_TRUE(settings) << error;
  EXPECT_TRUE(settings->ipEchoUrl.empty());
  EXPECT_TRUE(settings->geolocationUrl.empty());
  EXPECT_TRUE(settings->remoteConfigUrl.empty());
  EXPECT_TRUE(settings->analyticsUrl.empty());
  // The app key is not an address and has a default of its own, so it is filled even without a
  // file.
  EXPECT_FALSE(settings->androidAppKey.empty());
}

TEST(ServiceSettingsTest, FileSetsTheNamedMembers) {
  testing_support::TempFolder folder;
  const auto file = folder.Path() / ServiceSettings::kFileName;
  // The temporary stream closes at the end of the statement, so the text is on disk before Load
  // reads it.
  std::ofstream(file) << R"({"ipEchoUrl": "http://127.0.0.1:8080/ip", "androidAppKey": "k1"})";
  std::string error;
  const auto settings = ServiceSettings::Load(file, &error);
  ASSERT_TRUE(settings) << error;
  EXPECT_EQ(settings->ipEchoUrl, "http://127.0.0.1:8080/ip");
  EXPECT_EQ(settings->androidAppKey, "k1");
  EXPECT_TRUE(settings->geolocationUrl.empty());
}

// Names are matched by exact case, so "ipEchoURL" is unknown. The javascript case needs the longer
// raw string delimiter because its text contains a bracket followed by a quote, which would end a
// plain one.
TEST(ServiceSettingsTest, BadFilesAreRefusedNamingTheProblem) {
  const struct {
    const char* text;
    const char* expected;
  } cases[] = {
      {R"({"ipEchoUrl": "file:///etc/passwd"})", "ipEchoUrl: \"file:///etc/passwd\" is not an http or https address"},
      {R"j({"reviewUrl": "javascript:alert(1)"})j", "is not an http or https address"},
      {R"({"ipEchoURL": "http://127.0.0.1/"})", "unknown service setting \"ipEchoURL\""},
      {R"({"analyticsUrl": 5})", "analyticsUrl must be a string"},
      {R"(["http://127.0.0.1/"])", "expected an object"},
      {R"({"ipEchoUrl": )", "parse error"},
  };
  for (const auto& c : cases) {
    testing_support::TempFolder folder;
    const auto file = folder.Path() / ServiceSettings::kFileName;
    std::ofstream(file) << c.text;
    std::string error;
    EXPECT_FALSE(ServiceSettings::Load(file, &error)) << c.text;
    EXPECT_NE(error.find(c.expected), std::string::npos) << c.text << " gave " << error;
    EXPECT_NE(error.find(ServiceSettings::kFileName), std::string::npos) << error;
  }
}

TEST(ServiceSettingsTest, SetAcceptsAnEmptyAddressToTurnAServiceOff) {
  ServiceSettings settings;
  std::string error;
  ASSERT_TRUE(settings.Set("remoteConfigUrl", "https://127.0.0.1:9/config", &error)) << error;
  // An empty string passes the check that demands http or https, and it replaces the address set
  // before.
  ASSERT_TRUE(settings.Set("remoteConfigUrl", "", &error)) << error;
  EXPECT_TRUE(settings.remoteConfigUrl.empty());
}

}  // namespace
