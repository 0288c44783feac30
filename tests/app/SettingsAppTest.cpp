// The player's settings seen from outside the process: what one run sets on
// the settings panel, the next run has in force without opening it.
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "platform/store/Json.h"
#include "support/RunCommand.h"
#include "support/PlayedTutorial.h"
#include "support/StateLine.h"
#include "support/TempFolder.h"

namespace {

using testing_support::RunLanehold;

using testing_support::LastLine;

// Headless screen pixels (1080 × 1920) from the top-left. The panel's rows
// appear a tenth of a second apart after it opens at frame 42; the sliders
// run from x 490 to 950.
constexpr const char* kScript =
    "40 down 90 250\n42 up 90 250\n"    // the corner button
    "100 down 605 560\n102 up 605 560\n"  // music at a quarter
    "110 down 835 660\n112 up 835 660\n"  // sound at three quarters
    "120 down 900 760\n122 up 900 760\n"  // vibration on
    "130 down 90 250\n132 up 90 250\n";  // closed again

TEST(SettingsAppTest, VolumesAndVibrationSetOnThePanelAreInForceAfterARestart) {
  const testing_support::TempFolder folder;
  const std::string dataDir = (folder.Path() / "data").string();
  const std::filesystem::path script = folder.Path() / "settings.txt";
  std::ofstream(script) << kScript;
  testing_support::MarkTutorialPlayed(dataDir + "-fresh");
  testing_support::MarkTutorialPlayed(dataDir);

  const auto fresh = RunLanehold("--headless --frames 60 --data-dir " + dataDir + "-fresh");
  ASSERT_EQ(fresh.exitCode, 0) << fresh.output;
  const auto freshState = platform::ParseJson(LastLine(fresh.output));
  ASSERT_TRUE(freshState) << fresh.output;
  EXPECT_EQ((*freshState)["restored"]["settings"],
            platform::ParseJson(R"({"music":1.0,"sound":1.0,"vibration":false})"));

  const auto set = RunLanehold("--headless --frames 160 --data-dir " + dataDir + " --script " + script.string());
  ASSERT_EQ(set.exitCode, 0) << set.output;

  const auto restart = RunLanehold("--headless --frames 60 --data-dir " + dataDir);
  ASSERT_EQ(restart.exitCode, 0) << restart.output;
  const auto state = platform::ParseJson(LastLine(restart.output));
  ASSERT_TRUE(state) << restart.output;
  const platform::JsonRecord& settings = (*state)["restored"]["settings"];
  EXPECT_NEAR(settings["music"].get<double>(), 0.25, 1e-3) << set.output;
  EXPECT_NEAR(settings["sound"].get<double>(), 0.75, 1e-3);
  EXPECT_EQ(settings["vibration"], true) << "in force from the start, the panel never opened";
}

}  // namespace
