// Saved progress seen from outside the process: what one run leaves in a
// data folder, the next run brings back, and one folder has one owner.
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "platform/store/DataFolderLock.h"
#include "platform/store/Json.h"
#include "support/RunCommand.h"
#include "support/PlayedTutorial.h"
#include "support/StateLine.h"
#include "support/TempFolder.h"

namespace {

using RunResult = testing_support::CommandResult;
using testing_support::RunLanehold;

using testing_support::LastLine;

// Runs the built executable as separate processes on temporary data folders and judges them by
// exit code, printed messages and the JSON state on the last line of output. In that state
// "restored" is what the load brought back and "final" is how the run ended. Most tests prepare a
// folder first, by a simulator run, a held lock or changed permissions, and then check how a later
// run treats it. Runs within a test share the folder, so their order matters.
TEST(SaveAppTest, AHeadlessRunAfterTheSimulatorPrintsTheStateTheSimulatorLeft) {
  const testing_support::TempFolder folder;
  const std::string dataDir = (folder.Path() / "data").string();
  const RunResult sim = RunLanehold("sim --player bot --waves 2 --data-dir " + dataDir);
  ASSERT_EQ(sim.exitCode, 0) << sim.output;
  ASSERT_NE(sim.output.find("\"won\":2"), std::string::npos) << sim.output;
  // The simulator's last line is JSON as well; its total coins are compared with the restored
  // wallet further down.
  const auto simTotal = platform::ParseJson(LastLine(sim.output));
  ASSERT_TRUE(simTotal) << sim.output;
  testing_support::MarkPrivacyAnswered(dataDir);

  const RunResult run = RunLanehold("--headless --frames 120 --data-dir " + dataDir);
  ASSERT_EQ(run.exitCode, 0) << run.output;
  std::string error;
  const auto state = platform::ParseJson(LastLine(run.output), &error);
  ASSERT_TRUE(state) << error << "\n" << run.output;
  const platform::JsonRecord& restored = (*state)["restored"];
  EXPECT_EQ(restored["level"], 2) << restored.dump();
  EXPECT_EQ(restored["mapLevel"], 0);
  EXPECT_EQ(restored["wave"], 2);
  // The simulator collects every wave's coins on the level-end screen.
  EXPECT_EQ(restored["money"], (*simTotal)["total"]["coins"]) << sim.output;
  // The count is asserted before the lines below index into the array.
  ASSERT_EQ(restored["bases"].size(), 5u);
  EXPECT_EQ(restored["bases"][0], platform::ParseJson(R"({"id":0,"level":1,"unlocked":true,"robot":"Pistol","owned":["Pistol"]})"));
  EXPECT_EQ(restored["bases"][1]["unlocked"], false);
  // No script is passed, so no press can change the state between the load and the end of the run.
  EXPECT_EQ((*state)["final"], restored) << "nothing was played after the load";
}

TEST(SaveAppTest, ASecondCopyOnTheSameFolderSaysSoAndLeavesTheFolderAlone) {
  const testing_support::TempFolder folder;
  std::string error;
  // The test process plays the first copy: it holds the lock itself until the end of the scope,
  // through both refused runs.
  const std::unique_ptr<platform::DataFolderLock> running = platform::DataFolderLock::Take(folder.Path(), &error);
  ASSERT_TRUE(running) << error;

  // The headless game and the simulator are separate ways in, and each must respect the lock.
  for (const std::string arguments : {"--headless --frames 60", "sim --waves 1"}) {
    const RunResult second = RunLanehold(arguments + " --data-dir " + folder.Path().string());
    // Exit code 3 stands for a folder in use; the next test expects 4 for one that cannot be
    // written.
    EXPECT_EQ(second.exitCode, 3) << arguments << "\n" << second.output;
    EXPECT_NE(second.output.find("Data folder " + folder.Path().string() + " is in use by another copy of the game"),
              std::string::npos)
        << second.output;
    // The folder started empty, so a missing database shows that the refused run did not create
    // one.
    EXPECT_FALSE(std::filesystem::exists(folder.Path() / "settings.db")) << arguments;
  }
}

// A folder that cannot be written once got the advice for one in use, and
// its exit code. Root writes anywhere, so the game runs as nobody then.
TEST(SaveAppTest, AnUnwritableFolderIsRefusedWithItsOwnMessageAndExitCode) {
  const testing_support::TempFolder folder;
  const std::filesystem::path data = folder.Path() / "data";
  std::filesystem::create_directory(data);
  // Others get only the execute bit here, which lets the unprivileged user pass through to the
  // data folder below without listing or changing this one.
  std::filesystem::permissions(folder.Path(), std::filesystem::perms::owner_all | std::filesystem::perms::others_exec);
  // Nobody has the write bit, neither owner nor others, so the run is refused whether it goes as
  // the owner or as the unprivileged user.
  std::filesystem::permissions(data, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec |
                                         std::filesystem::perms::others_read | std::filesystem::perms::others_exec);
  // Dropping the group and the extra groups makes the "others" bits set above the ones that apply.
  // Without root the prefix is empty and the owner bits count.
  const std::string as = ::geteuid() == 0 ? "setpriv --reuid=65534 --regid=65534 --clear-groups " : "";
  for (const std::string arguments : {"--headless --frames 60", "sim --waves 1"}) {
    // RunCommand takes the whole command line, which is needed because the setpriv prefix has to
    // stand before the executable.
    const RunResult run = testing_support::RunCommand(as + LANEHOLD_EXE + " " + arguments + " --data-dir " +
                                                      data.string() + " 2>&1");
    EXPECT_EQ(run.exitCode, 4) << arguments << "\n" << run.output;
    EXPECT_NE(run.output.find("Data folder " + data.string() + " cannot be written (Permission denied); progress "
                              "could not be saved: make it writable or choose another folder with --data-dir"),
              std::string::npos)
        << run.output;
    // These words belong to the advice for a folder in use, which would mislead here.
    EXPECT_EQ(run.output.find("close it"), std::string::npos) << run.output;
  }
  // The loop uses EXPECT and not ASSERT, so a failed check still reaches this line and the folder
  // becomes writable again.
  std::filesystem::permissions(data, std::filesystem::perms::owner_all);
}

TEST(SaveAppTest, AHeadlessRunEndingBeforeTheLoadSavesNothingAndSaysSo) {
  const testing_support::TempFolder folder;
  const std::string dataDir = (folder.Path() / "data").string();
  ASSERT_EQ(RunLanehold("sim --player bot --waves 1 --data-dir " + dataDir).exitCode, 0);
  testing_support::MarkPrivacyAnswered(dataDir);
  // Ten frames end before the stored progress is back, so "restored" stays null and "final" shows
  // wave 0 although the folder holds wave 1.
  const RunResult shortRun = RunLanehold("--headless --frames 10 --data-dir " + dataDir);
  ASSERT_EQ(shortRun.exitCode, 0) << shortRun.output;
  const auto state = platform::ParseJson(LastLine(shortRun.output));
  ASSERT_TRUE(state) << shortRun.output;
  EXPECT_TRUE((*state)["restored"].is_null());
  EXPECT_EQ((*state)["final"]["wave"], 0) << "the fresh scene, not yet restored";

  const RunResult next = RunLanehold("--headless --frames 60 --data-dir " + dataDir);
  const auto after = platform::ParseJson(LastLine(next.output));
  ASSERT_TRUE(after) << next.output;
  // Had the short run saved its fresh scene on quitting, this would read 0.
  EXPECT_EQ((*after)["restored"]["wave"], 1) << "the quit before the load wrote nothing over the progress";
}

// Play pressed before the stored progress is back would play the fresh
// scene's wave; the loading screen takes that press.
TEST(SaveAppTest, PlayPressedBeforeTheLoadIsTakenByTheLoadingScreen) {
  const testing_support::TempFolder folder;
  const std::filesystem::path script = folder.Path() / "press-play.txt";
  // The middle of the play button on the 1080 x 1920 headless screen.
  std::ofstream(script) << "20 down 540 1410\n22 up 540 1410\n70 down 540 1410\n72 up 540 1410\n";
  testing_support::MarkTutorialPlayed(folder.Path() / "data");
  const std::string common = " --data-dir " + (folder.Path() / "data").string() + " --script " + script.string();
  // Forty frames cover only the first tap, at frame 20. Still being on page 0 shows that this
  // press did not start a wave.
  const RunResult early = RunLanehold("--headless --frames 40" + common);
  EXPECT_NE(early.output.find("Ran 40 frames: page 0,"), std::string::npos) << early.output;
  // The same script for 80 frames adds the tap at frame 70, after the load, and that one opens
  // page 1. Together the two runs show which tap counted.
  const RunResult late = RunLanehold("--headless --frames 80" + common);
  EXPECT_NE(late.output.find("Ran 80 frames: page 1,"), std::string::npos) << late.output;
}

}  // namespace
