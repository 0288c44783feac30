// The game as a packager or a person with a prefix of their own gets it:
// `cmake --install` of this build into a temporary prefix, the prefix moved
// elsewhere, and the installed game run from yet another folder.
#include <algorithm>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>
#include <stb/stb_image.h>
#include <unistd.h>

#include "support/PlayedTutorial.h"
#include "support/RunCommand.h"
#include "support/TempFolder.h"

namespace {

using testing_support::CommandResult;

class InstallAppTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const CommandResult install = testing_support::RunCommand(
        std::string(LANEHOLD_CMAKE) + " --install " + LANEHOLD_BUILD_DIR + " --prefix " + first.string() + " 2>&1");
    ASSERT_EQ(install.exitCode, 0) << install.output;
    std::filesystem::rename(first, moved);
    std::filesystem::create_directories(elsewhere);
    testing_support::MarkTutorialPlayed(dataDir);
  }

  // The installed game, started from `elsewhere`; output and errors together.
  CommandResult RunInstalled(const std::string& arguments, const std::string& wrapper = "") const {
    return testing_support::RunCommand("cd " + elsewhere.string() + " && " + wrapper + " " +
                                       (moved / "bin" / "lanehold").string() + " --data-dir " + dataDir.string() + " " +
                                       arguments + " 2>&1");
  }

  // A virtual display with Mesa's software GL, apart from other tests' (see
  // DesktopAppTest); leaks go unchecked only here, for the GL driver's.
  static std::string VirtualDisplay() {
    return "xvfb-run -a -n " + std::to_string(1000 + getpid() % 800) +
           " -s '-screen 0 540x960x24' env LIBGL_ALWAYS_SOFTWARE=1 ASAN_OPTIONS=detect_leaks=0:abort_on_error=1";
  }

  testing_support::TempFolder temp;
  const std::filesystem::path first = temp.Path() / "first";
  const std::filesystem::path moved = temp.Path() / "moved";
  const std::filesystem::path elsewhere = temp.Path() / "elsewhere";
  const std::filesystem::path dataDir = temp.Path() / "data";
};

TEST_F(InstallAppTest, PutsEachFileWhereDesktopsAndPackagersLook) {
  for (const char* file :
       {"bin/lanehold", "share/lanehold/data/units.json", "share/lanehold/data/levels",
        "share/lanehold/fonts/DejaVuSans-Bold.ttf", "share/applications/org.lanehold.Lanehold.desktop",
        "share/metainfo/org.lanehold.Lanehold.metainfo.xml", "share/icons/hicolor/48x48/apps/org.lanehold.Lanehold.png",
        "share/icons/hicolor/256x256/apps/org.lanehold.Lanehold.png", "share/doc/lanehold/README.md",
        "share/doc/lanehold/LICENSE", "share/doc/lanehold/THIRD_PARTY_NOTICES", "share/doc/lanehold/CHANGELOG.md"}) {
    EXPECT_TRUE(std::filesystem::exists(moved / file)) << file;
  }
}

// The desktop entry and the metainfo pass the checks packagers run on them.
TEST_F(InstallAppTest, TheDesktopEntryAndTheMetainfoAreValid) {
  const CommandResult entry = testing_support::RunCommand(
      "desktop-file-validate " + (moved / "share/applications/org.lanehold.Lanehold.desktop").string() + " 2>&1");
  EXPECT_EQ(entry.exitCode, 0) << entry.output;
  const CommandResult metainfo =
      testing_support::RunCommand("appstreamcli validate --no-net " +
                                  (moved / "share/metainfo/org.lanehold.Lanehold.metainfo.xml").string() + " 2>&1");
  EXPECT_EQ(metainfo.exitCode, 0) << metainfo.output;
}

TEST_F(InstallAppTest, AMovedInstallRunsHeadlessFromAnotherFolder) {
  const CommandResult run = RunInstalled("--headless --frames 5");
  EXPECT_EQ(run.exitCode, 0) << run.output;
  EXPECT_NE(run.output.find("[info] Game data from " + (moved / "share" / "lanehold" / "data").string() + "\n"),
            std::string::npos)
      << run.output;
  EXPECT_NE(run.output.find("[info] Ran 5 frames: page 0,"), std::string::npos) << run.output;
}

// The labels are set in the font the install carries: the main menu's PLAY
// shows white letters on its green; with the font gone the window does not
// start, and says which file it missed.
TEST_F(InstallAppTest, AMovedInstallDrawsItsLabelsWithItsOwnFont) {
  if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0) GTEST_SKIP() << "xvfb-run is not installed";
  const std::filesystem::path png = temp.Path() / "menu.png";
  const CommandResult shot = RunInstalled("--screenshot " + png.string() + " --frames 70", VirtualDisplay());
  ASSERT_EQ(shot.exitCode, 0) << shot.output;
  int width = 0;
  int height = 0;
  int channels = 0;
  unsigned char* pixels = stbi_load(png.string().c_str(), &width, &height, &channels, 3);
  ASSERT_NE(pixels, nullptr) << shot.output;
  // The white inside the green button's box, wherever the layout puts it.
  const auto at = [&](int x, int y) { return pixels + (y * width + x) * 3; };
  int left = width, right = -1, top = height, bottom = -1;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const unsigned char* p = at(x, y);
      if (p[1] > 128 && p[1] > p[0] + 50 && p[1] > p[2] + 50) {
        left = std::min(left, x);
        right = std::max(right, x);
        top = std::min(top, y);
        bottom = std::max(bottom, y);
      }
    }
  }
  int white = 0;
  for (int y = top; y <= bottom; ++y) {
    for (int x = left; x <= right; ++x) {
      const unsigned char* p = at(x, y);
      if (p[0] > 220 && p[1] > 220 && p[2] > 220) ++white;
    }
  }
  stbi_image_free(pixels);
  EXPECT_GT(white, 100) << "no letters on the play button";

  const std::filesystem::path font = moved / "share" / "lanehold" / "fonts" / "DejaVuSans-Bold.ttf";
  std::filesystem::remove(font);
  const CommandResult fontless = RunInstalled("--screenshot " + png.string() + " --frames 5", VirtualDisplay());
  EXPECT_EQ(fontless.exitCode, 1) << fontless.output;
  EXPECT_NE(fontless.output.find("lanehold: cannot read the font " + font.string() + "\n"), std::string::npos)
      << fontless.output;
}

}  // namespace
