/*
 * Follows a pointer script from text to input: parsing into steps sorted by frame, the exact
 * wording of refusals, loading from disk, and feeding an InputSystem. Parse and Load report
 * failure through an empty result plus an error string, so the tests look at both. In the feeding
 * test each Feed comes before the frame it is meant for, and the buttons are read once that frame
 * has run.
 */
#include "platform/input/PointerScript.h"

#include <gtest/gtest.h>

#include "platform/input/InputSystem.h"
#include "support/TempFolder.h"
#include "support/WorldFixture.h"

namespace {

using platform::InputEvent;
using platform::PointerScript;

TEST(PointerScriptTest, ReadsStepsInFrameOrder) {
  std::string error;
  // Frame 40 is written before frame 12, yet 12 must come out as the first step. The comment line,
  // blank line, tab, trailing comment and carriage return must neither add a step nor stop the
  // parse, which leaves three.
  const auto script = PointerScript::Parse(
      "# press play\n"
      "40 down 270 750\n"
      "\n"
      "  12\tmove 1.5 2   # hover first\r\n"
      "42 up 270 750",
      &error);
  ASSERT_TRUE(script) << error;
  ASSERT_EQ(script->steps().size(), 3u);
  EXPECT_EQ(script->steps()[0].frame, 12);
  EXPECT_EQ(script->steps()[0].type, InputEvent::Type::PointerMove);
  EXPECT_EQ(script->steps()[0].position, platform::Vector2(1.5f, 2));
  EXPECT_EQ(script->steps()[1].type, InputEvent::Type::PointerDown);
  EXPECT_EQ(script->steps()[2].type, InputEvent::Type::PointerUp);
  EXPECT_EQ(script->lastFrame(), 42);
}

TEST(PointerScriptTest, RefusesMalformedLinesNamingThem) {
  struct Case {
    const char* text;
    const char* error;
  };
  const Case cases[] = {
      {"1 down 10", "line 1: expected <frame> down|move|up <x> <y>"},
      {"1 down 10 20 30", "line 1: expected <frame> down|move|up <x> <y>"},
      {"0 down 10 20", "line 1: the frame must be a whole number from 1"},
      {"1.5 down 10 20", "line 1: the frame must be a whole number from 1"},
      {"# ok\n\n3 press 10 20", "line 3: unknown action press, expected down, move or up"},
      {"1 down 10 20\n2 move nan 20", "line 2: x and y must lie between 0 and 16384, on the screen (they are nan and 20)"},
      {"1 down inf 20", "line 1: x and y must lie between 0 and 16384, on the screen (they are inf and 20)"},
      {"1 down 10 1e11", "line 1: x and y must lie between 0 and 16384, on the screen (they are 10 and 1e11)"},
      {"1 down -1 5", "line 1: x and y must lie between 0 and 16384, on the screen (they are -1 and 5)"},
      {"3 up ten 20", "line 1: x and y must be numbers"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(PointerScript::Parse(c.text, &error)) << c.text;
    EXPECT_EQ(error, c.error) << c.text;
  }
}

TEST(PointerScriptTest, AMissingFileIsAnError) {
  std::string error;
  EXPECT_FALSE(PointerScript::Load("/nonexistent/lanehold.script", &error));
  EXPECT_EQ(error, "cannot read /nonexistent/lanehold.script");
}

TEST(PointerScriptTest, AFolderIsNotAnEmptyScript) {
  const testing_support::TempFolder folder;
  std::string error;
  // On some systems a folder opens like a file and yields no text, which would otherwise pass for
  // a script without steps.
  EXPECT_FALSE(PointerScript::Load(folder.Path(), &error));
  EXPECT_EQ(error, "cannot read " + folder.Path().string() + ": it is a folder");
}

class PointerScriptFeedTest : public testing_support::WorldFixture {};

TEST_F(PointerScriptFeedTest, FeedsEachFramesStepsWithYTurnedUp) {
  std::string error;
  const auto script = PointerScript::Parse("2 down 100 0\n3 up 100 959\n", &error);
  ASSERT_TRUE(script) << error;
  platform::InputSystem& input = platform::InputSystem::Of(world);

  script->Feed(1, input, 960);
  Frames(1);
  EXPECT_FALSE(input.GetMouseButton(0));

  script->Feed(2, input, 960);
  Frames(1);
  EXPECT_TRUE(input.GetMouseButtonDown(0));
  // With a height of 960 the rows run from 0 to 959, so y becomes 959 - y: the script's 0 arrives
  // as 959, and its 959 as 0 below.
  EXPECT_EQ(input.mousePosition(), platform::Vector3(100, 959, 0));

  script->Feed(3, input, 960);
  Frames(1);
  EXPECT_TRUE(input.GetMouseButtonUp(0));
  EXPECT_EQ(input.mousePosition(), platform::Vector3(100, 0, 0));
}

}  // namespace
