// The windowed game end to end: the real executable under a virtual X
// server with Mesa's software GL, judged by its screenshots. Skipped where
// xvfb-run is not installed (scripts/deps.sh installs it).
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <unistd.h>

#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

#include "support/RunCommand.h"
#include "support/PlayedTutorial.h"
#include "support/TempFolder.h"

namespace {

using RunResult = testing_support::CommandResult;

// Standard output and errors together.
RunResult RunCommand(const std::string& command) { return testing_support::RunCommand(command + " 2>&1"); }

struct Rgb {
  float r, g, b;
};

// A decoded screenshot, read with the top-left origin a person sees.
struct Screenshot {
  int width = 0;
  int height = 0;
  std::vector<unsigned char> pixels;

  Rgb At(int x, int y) const {
    const auto i = static_cast<std::size_t>((y * width + x) * 3);
    return {pixels[i] / 255.0f, pixels[i + 1] / 255.0f, pixels[i + 2] / 255.0f};
  }
  // The share of pixels in the box around (x, y) that pass `test`.
  template <typename Test>
  float Share(int x, int y, int halfWidth, int halfHeight, Test test) const {
    int hits = 0;
    int total = 0;
    for (int py = y - halfHeight; py <= y + halfHeight; ++py) {
      for (int px = x - halfWidth; px <= x + halfWidth; ++px) {
        ++total;
        if (test(At(px, py))) ++hits;
      }
    }
    return static_cast<float>(hits) / static_cast<float>(total);
  }
};

bool Green(Rgb c) { return c.g > 0.5f && c.g > c.r + 0.2f && c.g > c.b + 0.2f; }
bool Yellow(Rgb c) { return c.r > 0.8f && c.g > 0.6f && c.b < 0.4f; }
bool Slate(Rgb c) { return c.b > 0.25f && c.b < 0.45f && c.r < 0.3f && c.b > c.r; }
bool Red(Rgb c) { return c.r > 0.55f && c.g < 0.3f && c.b < 0.3f; }
bool White(Rgb c) { return c.r > 0.85f && c.g > 0.85f && c.b > 0.85f; }
// The field's packed dirt, its lane stripes included.
bool DarkPanel(Rgb c) { return c.r < 0.25f && c.g < 0.25f && c.b < 0.3f; }
bool Dirt(Rgb c) { return c.r > c.g && c.g > c.b && c.r > 0.6f && c.r < 0.85f && c.b > 0.38f; }
// The barricade's planks and posts.
bool Wood(Rgb c) { return c.r > c.g && c.g > c.b && c.r > 0.2f && c.r < 0.7f && c.b < 0.3f && c.r - c.b > 0.12f; }
// Zombies: dark clothes and green skin, neither of which the dirt or the
// shadows on it come near.
bool Figure(Rgb c) {
  return std::max({c.r, c.g, c.b}) < 0.4f || (c.g > c.r + 0.1f && c.g > c.b + 0.1f);
}
bool SoldierBlue(Rgb c) { return c.b > 0.6f && c.b > c.r + 0.3f; }

class DesktopAppTest : public ::testing::Test {
 protected:
  static constexpr int kWidth = 540;
  static constexpr int kHeight = 960;
  // The interface is laid out on a 1080 × 1920 canvas.
  static constexpr float kScale = kWidth / 1080.0f;

  void SetUp() override {
    if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0) GTEST_SKIP() << "xvfb-run is not installed";
  }

  // Canvas units (bottom-left origin) to screenshot pixels (top-left).
  static int X(float canvasX) { return static_cast<int>(canvasX * kScale); }
  static int Y(float canvasY) { return kHeight - 1 - static_cast<int>(canvasY * kScale); }

  // Runs the window for `frames` frames and reads back its last frame.
  Screenshot Shoot(int frames, const std::string& extraArguments = "") {
    const std::filesystem::path png = folder / "shot.png";
    testing_support::MarkTutorialPlayed(folder / "data");
    // Tests run side by side; a server number from the process id keeps
    // their displays apart while -a still hunts for a free one.
    // The GL driver and the desktop bus library keep a few allocations to
    // the exit that the leak checker cannot tell from the game's; the game's
    // own are checked by every headless test, so leaks go unchecked here and
    // only here (the other sanitizer checks stay on).
    const std::string command = "xvfb-run -a -n " + std::to_string(100 + getpid() % 800) +
                                " -s '-screen 0 1080x1920x24' env LIBGL_ALWAYS_SOFTWARE=1"
                                " ASAN_OPTIONS=detect_leaks=0:abort_on_error=1 " +
                                LANEHOLD_EXE +
                                " --window " + std::to_string(kWidth) + "x" + std::to_string(kHeight) +
                                " --data-dir " + (folder / "data").string() + " --screenshot " + png.string() +
                                " --frames " + std::to_string(frames) + " " + extraArguments;
    const RunResult result = RunCommand(command);
    EXPECT_EQ(result.exitCode, 0) << result.output;
    Screenshot shot;
    int channels = 0;
    unsigned char* data = stbi_load(png.string().c_str(), &shot.width, &shot.height, &channels, 3);
    if (!data) {
      ADD_FAILURE() << "no screenshot: " << result.output;
      return shot;
    }
    shot.pixels.assign(data, data + static_cast<std::size_t>(shot.width * shot.height * 3));
    stbi_image_free(data);
    return shot;
  }

  testing_support::TempFolder temp;
  const std::filesystem::path& folder = temp.Path();
};

// The loading screen covers the scene and takes presses until the stored
// progress is restored (frame 30) and has faded out by frame 60.
TEST_F(DesktopAppTest, TheMainMenuShowsTheTabBarAndThePlayButton) {
  const Screenshot shot = Shoot(70);
  ASSERT_EQ(shot.width, kWidth);
  ASSERT_EQ(shot.height, kHeight);

  // The play button: green beside its label, with the white label inside.
  EXPECT_GT(shot.Share(X(340), Y(510), 10, 10, Green), 0.9f);
  EXPECT_GT(shot.Share(X(540), Y(510), X(120), X(40), White), 0.05f);
  // The tab bar: the chosen Battle tab lit, Upgrade and Map in slate (read
  // beside the tabs' icons and labels).
  EXPECT_GT(shot.Share(X(540 - 125), Y(100), 10, 8, Yellow), 0.9f);
  EXPECT_GT(shot.Share(X(216 - 125), Y(100), 10, 8, Slate), 0.9f);
  EXPECT_GT(shot.Share(X(864 + 125), Y(100), 10, 8, Slate), 0.9f);
  // No play header yet: its close button is hidden.
  EXPECT_LT(shot.Share(X(870), Y(1800), 8, 8, Red), 0.1f);
}

// Icons are drawn shapes, not the rectangles they sit in.
TEST_F(DesktopAppTest, TheMenuIconsAreDrawnShapes) {
  const Screenshot shot = Shoot(70);
  ASSERT_EQ(shot.width, kWidth);

  // The coin beside the money (centred at 110, 1800, 70 across): its gold
  // face beside the mark in the middle, and the field in its box's corner.
  EXPECT_GT(shot.Share(X(128), Y(1800), 2, 2, Yellow), 0.9f);
  EXPECT_LT(shot.Share(X(141), Y(1831), 1, 1, Yellow), 0.1f);
  // The Upgrade tab's arrow (centred at 216, 130, 84 across): white in its
  // head, the tab's slate beside its point.
  EXPECT_GT(shot.Share(X(216), Y(145), 2, 2, White), 0.9f);
  EXPECT_GT(shot.Share(X(245), Y(159), 2, 2, Slate), 0.9f);
}

// The graphics choice is a real render setting: Performant drops the
// shadows, so the field under the barricade and the soldier reads lighter.
TEST_F(DesktopAppTest, ThePerformantGraphicsDrawTheFieldWithoutItsShadows) {
  const Screenshot balanced = Shoot(260);
  const std::filesystem::path script = folder / "performant.txt";
  // The corner button opens the settings between waves; Performant; Close
  // (once the panel's last row has come in).
  std::ofstream(script) << "80 down 45 125\n82 up 45 125\n150 down 280 480\n152 up 280 480\n"
                           "210 down 270 830\n212 up 270 830\n";
  const Screenshot performant = Shoot(260, "--script " + script.string());
  ASSERT_EQ(balanced.width, kWidth);
  ASSERT_EQ(performant.width, kWidth);

  // Beside the barricade's right end, clear of the play button, where the
  // wall casts its long shadow on the balanced picture.
  int lighter = 0;
  int total = 0;
  for (int y = 690; y < 770; ++y) {
    for (int x = 400; x < 520; ++x) {
      const Rgb a = balanced.At(x, y);
      const Rgb b = performant.At(x, y);
      ++total;
      if (b.r + b.g + b.b > a.r + a.g + a.b + 0.15f) ++lighter;
    }
  }
  EXPECT_GT(static_cast<float>(lighter) / static_cast<float>(total), 0.02f) << lighter << " of " << total;
  // The far field casts nothing: the same pixels in both pictures.
  int changed = 0;
  for (int y = 200; y < 500; ++y) {
    for (int x = 150; x < 390; ++x) {
      const Rgb a = balanced.At(x, y);
      const Rgb b = performant.At(x, y);
      if (std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) > 0.05f) ++changed;
    }
  }
  EXPECT_EQ(changed, 0);
}

TEST_F(DesktopAppTest, AScriptedClickOnPlayStartsTheLevel) {
  const std::filesystem::path script = folder / "press-play.txt";
  // Window pixels from the top-left: the middle of the play button.
  std::ofstream(script) << "# press play\n70 down 270 705\n72 up 270 705\n";
  const Screenshot shot = Shoot(90, "--script " + script.string());
  ASSERT_EQ(shot.width, kWidth);

  // The play header: its close button in the top-right corner (beside its
  // label), and the level label.
  EXPECT_GT(shot.Share(X(870), Y(1800), 8, 8, Red), 0.9f);
  EXPECT_GT(shot.Share(X(540), Y(1800), X(150), X(30), White), 0.05f);
}

// A soldier only leaves its base with shots loaded, and the base loads its
// first one a second into the wave; the drag waits well past that so the
// field has zombies on it too.
TEST_F(DesktopAppTest, ADraggedSoldierFiresAtTheWave) {
  const std::filesystem::path script = folder / "place-soldier.txt";
  std::ofstream(script) << "70 down 270 705\n72 up 270 705\n"
                           "# the pistol soldier behind the barricade, to the band in front of it\n"
                           "950 down 172 785\n955 move 200 720\n960 move 240 660\n965 move 270 650\n970 up 270 650\n";
  const Screenshot shot = Shoot(990, "--script " + script.string());
  ASSERT_EQ(shot.width, kWidth);

  EXPECT_GT(shot.Share(270, 435, 40, 35, Dirt), 0.9f);
  EXPECT_GT(shot.Share(270, 725, 180, 25, Wood), 0.4f);
  EXPECT_GT(shot.Share(270, 310, 170, 140, Figure), 0.008f);
  // The soldier stands in front of the wall, and its base is empty.
  EXPECT_GT(shot.Share(270, 630, 40, 40, SoldierBlue), 0.02f);
  EXPECT_LT(shot.Share(172, 785, 22, 25, SoldierBlue), 0.005f);
  // The header: level and wave labels, and the close button.
  EXPECT_GT(shot.Share(X(540), Y(1800), X(150), X(30), White), 0.05f);
  EXPECT_GT(shot.Share(X(540), Y(1690), X(150), X(30), White), 0.05f);
  EXPECT_GT(shot.Share(X(870), Y(1800), 8, 8, Red), 0.9f);
}

// With nobody defending, the first wave breaks the barricade in about 45 s
// of game time; the fixed clock gets there in a few seconds.
TEST_F(DesktopAppTest, AnUndefendedWaveEndsOnTheGameOverPage) {
  const std::filesystem::path script = folder / "press-play.txt";
  std::ofstream(script) << "70 down 270 705\n72 up 270 705\n";
  const Screenshot shot = Shoot(3850, "--script " + script.string());
  ASSERT_EQ(shot.width, kWidth);

  // The title across the field, the barricade in pieces, the close button gone.
  EXPECT_GT(shot.Share(X(540), Y(1360), X(400), X(50), White), 0.1f);
  EXPECT_LT(shot.Share(270, 725, 180, 25, Wood), 0.3f);
  EXPECT_LT(shot.Share(X(870), Y(1800), 8, 8, Red), 0.1f);
  // The level-end panel over it: Collect below the middle, and the first
  // wave's slot, a cross in the failed colour, first in the centred row of
  // the map level's fifteen.
  EXPECT_GT(shot.Share(50, 435, 12, 30, DarkPanel), 0.9f);
  EXPECT_GT(shot.Share(X(340), Y(960 - 110), 10, 10, Green), 0.9f);
  EXPECT_GT(shot.Share(X(540 - 224), Y(960 - 505), 3, 3, Red), 0.9f);
}

TEST(DesktopOptionsTest, RefusesBadWindowOptions) {
  for (const char* arguments : {"--window 10x10", "--window 540", "--window wide", "--window 540x", "--screenshot",
                                "--headless --screenshot shot.png", "--script"}) {
    const RunResult result = RunCommand(std::string(LANEHOLD_EXE) + " " + arguments);
    EXPECT_EQ(result.exitCode, 2) << arguments;
    EXPECT_TRUE(result.output.ends_with(" (try --help)\n")) << arguments << ": " << result.output;
  }
}

// Without a display SDL would open its window nowhere and the game would
// run unseen; it says so and stops instead.
TEST(DesktopOptionsTest, WithoutADisplayTheWindowIsRefused) {
  const testing_support::TempFolder temp;
  const RunResult result =
      RunCommand("env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER " + std::string(LANEHOLD_EXE) +
                 " --frames 5 --data-dir " + (temp.Path() / "data").string());
  EXPECT_EQ(result.exitCode, 1) << result.output;
  EXPECT_NE(result.output.find("lanehold: no display: run under a virtual display (xvfb-run) or use --headless\n"),
            std::string::npos)
      << result.output;
}

TEST(DesktopOptionsTest, AMissingScriptIsNamed) {
  const RunResult result = RunCommand(std::string(LANEHOLD_EXE) + " --headless --script /nonexistent/press.txt");
  EXPECT_EQ(result.exitCode, 2);
  EXPECT_NE(result.output.find("lanehold: cannot read /nonexistent/press.txt"), std::string::npos) << result.output;
}

TEST(DesktopOptionsTest, AScriptAlsoDrivesTheHeadlessGame) {
  const testing_support::TempFolder temp;
  const std::filesystem::path& folder = temp.Path();
  // The headless screen is 1080 × 1920; the play button's middle is 1410 from the top.
  std::ofstream(folder / "press-play.txt") << "70 down 540 1410\n72 up 540 1410\n";
  testing_support::MarkTutorialPlayed(folder / "data");
  const RunResult result = RunCommand(std::string(LANEHOLD_EXE) + " --headless --frames 80 --data-dir " +
                               (folder / "data").string() + " --script " + (folder / "press-play.txt").string());
  EXPECT_EQ(result.exitCode, 0) << result.output;
  EXPECT_NE(result.output.find("Ran 80 frames: page 1,"), std::string::npos) << result.output;
}

}  // namespace
