/*
 * Checks how the guide's settings are loaded from a JSON file: the shipped file has to agree with
 * the built-in default, and faulty files have to be refused with a useful message. Load returns an
 * empty result on failure and puts the reason in the error string. The refusals run from a table
 * of texts, each written to the same temporary file and loaded from there.
 */
#include "game/flow/TutorialCatalog.h"

#include <fstream>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "game/flow/GameData.h"
#include "support/TempFolder.h"

namespace {

using game::TutorialCatalog;

TEST(TutorialCatalogTest, TheShippedFileLoadsAsTheDefault) {
  std::string error;
  const std::optional<TutorialCatalog> shipped =
      TutorialCatalog::Load(game::GameData::DefaultFolder() / "tutorial.json", &error);
  ASSERT_TRUE(shipped) << error;
  const TutorialCatalog fallback = TutorialCatalog::Default();
  // The sizes must match before the loop, which uses the default's count to index the shipped
  // list.
  ASSERT_EQ(shipped->zombies.size(), fallback.zombies.size());
  for (std::size_t i = 0; i < fallback.zombies.size(); ++i) {
    EXPECT_EQ(shipped->zombies[i].kind, fallback.zombies[i].kind);
    EXPECT_EQ(shipped->zombies[i].position, fallback.zombies[i].position);
  }
  EXPECT_EQ(shipped->handTarget, fallback.handTarget);
  EXPECT_EQ(shipped->startMoney, fallback.startMoney);
}

TEST(TutorialCatalogTest, EachProblemIsRefusedNamingTheEntryAndField) {
  // The valid rest of a file, starting with a comma so that it can follow the zombies list. Cases
  // that end in it can fail only over their zombies.
  const std::string tail = R"(, "handTarget": [0, 0, 4], "baseHandOffset": [0.5, 0, -0.5], "startMoney": 11})";
  const std::string zombie = R"({"kind": "Basic", "position": [0, 0, 16]})";
  struct Case {
    std::string text;
    std::string message;
  };
  // Messages are matched as parts of the error, so a case can leave out the end, as the one for
  // startMoney does with its upper limit. Entries count from zero: in the third case the first
  // zombie is valid and the second, at 160, is reported as zombie 1. The last case shows that an
  // unknown field is refused, not ignored.
  const Case cases[] = {
      {R"({"zombies": [])" + tail, R"(field "zombies" must hold at least one zombie)"},
      {R"({"zombies": [{"kind": "Ghost", "position": [0, 0, 16]}])" + tail,
       R"(zombie 0: field "kind" names no zombie kind ("Ghost"))"},
      {R"({"zombies": [)" + zombie + R"(, {"kind": "Fast", "position": [0, 0, 160]}])" + tail,
       R"(zombie 1: field "position" must lie between -100 and 100)"},
      {R"({"zombies": [{"kind": "Basic", "level": 0, "position": [0, 0, 16]}])" + tail,
       R"(zombie 0: field "level" must lie between 1 and 200)"},
      {R"({"zombies": [)" + zombie + R"(], "handTarget": [0, 0, 4], "baseHandOffset": [20, 0, 0], "startMoney": 11})",
       R"(field "baseHandOffset" must lie between -10 and 10)"},
      {R"({"zombies": [)" + zombie + R"(], "handTarget": [0, 0, 4], "baseHandOffset": [0, 0, 0], "startMoney": -1})",
       R"(field "startMoney" must lie between 0 and)"},
      {R"({"zombies": [)" + zombie + R"(], "handTarget": [0, 0, 4], "startMoney": 11, "speed": 2})",
       R"(field "speed")"},
  };
  const testing_support::TempFolder folder;
  const std::filesystem::path file = folder.Path() / "tutorial.json";
  for (const Case& c : cases) {
    // The temporary stream replaces the text of the case before and closes at the end of the
    // statement, so the file is complete when Load reads it.
    std::ofstream(file) << c.text;
    std::string error;
    EXPECT_FALSE(TutorialCatalog::Load(file, &error)) << c.text;
    // The error has to name the file as well as the field.
    EXPECT_NE(error.find(file.string()), std::string::npos) << error;
    EXPECT_NE(error.find(c.message), std::string::npos) << error;
  }
}

}  // namespace
