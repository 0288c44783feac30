/*
 * Checks the JSON layer in both directions: the compact text written for a record, and the record
 * or error that comes from reading text. Two parameterised suites run one body over a table each,
 * float spellings in one and malformed texts in the other. The remaining tests cover insertion
 * order, the bounds on nesting, width and file size, keys given twice, and loading from a file.
 * Nearly all messages are compared whole, so a reworded text or a column counted differently fails
 * here.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <limits>
#include <string>

#include "support/TempFolder.h"
#include "platform/store/Json.h"

namespace platform {
namespace {

using testing_support::TempFolder;

// Right is 5 although it comes third, so the written number shows the enumerator's value and not
// its position.
enum class Lane : int { Left = 0, Middle = 1, Right = 5 };

TEST(JsonTest, CompactTextKeepsInsertionOrder) {
  JsonRecord record;
  // zeta goes in before alpha, and b before a below, so an object that sorted its keys would give
  // other text.
  record["zeta"] = 1;
  record["alpha"] = 0.1f;
  // A braced list made up of pairs that each start with a string becomes an object; the one on the
  // next line starts with a number and stays an array.
  record["nested"] = {{"b", 0.75f}, {"a", -3}};
  record["list"] = {1, 3.0f, "two"};
  record["lane"] = Lane::Right;
  record["flag"] = true;
  record["none"] = nullptr;

  EXPECT_EQ(ToCompactJson(record),
            R"({"zeta":1,"alpha":0.1,"nested":{"b":0.75,"a":-3},"list":[1,3.0,"two"],"lane":5,"flag":true,)"
            R"("none":null})");
}

struct FloatCase {
  float value;
  const char* text;
};

class JsonFloatTest : public ::testing::TestWithParam<FloatCase> {};

// 123456 has six digits before the point and stays plain, while 1234567 has seven and takes an
// exponent.
TEST_P(JsonFloatTest, FloatsUseTheShortestTextThatReadsBack) {
  const JsonRecord record = GetParam().value;
  EXPECT_EQ(ToCompactJson(record), GetParam().text);

  const auto parsed = ParseJson(GetParam().text);
  ASSERT_TRUE(parsed.has_value());
  // The ".0" on whole values matters here: "3" would read back as an integer, "3.0" reads back as
  // a float.
  ASSERT_TRUE(parsed->is_number_float());
  // -0.0 and 0.0 compare equal, so for that case only the text comparison above holds the sign.
  EXPECT_EQ(parsed->get<float>(), GetParam().value);
}

INSTANTIATE_TEST_SUITE_P(Floats, JsonFloatTest,
                         ::testing::Values(FloatCase{0.1f, "0.1"}, FloatCase{0.75f, "0.75"}, FloatCase{1.0f, "1.0"},
                                           FloatCase{3.0f, "3.0"}, FloatCase{-0.0f, "-0.0"}, FloatCase{1e-7f, "1e-07"},
                                           FloatCase{0.3f, "0.3"}, FloatCase{123456.0f, "123456.0"},
                                           FloatCase{1234567.0f, "1.234567e+06"},
                                           FloatCase{3.4028235e38f, "3.4028235e+38"}));

// JSON has no spelling for these values, so the number is lost: reading the text back gives null.
TEST(JsonTest, NonFiniteFloatsAreWrittenAsNull) {
  EXPECT_EQ(ToCompactJson(JsonRecord(std::numeric_limits<float>::infinity())), "null");
  EXPECT_EQ(ToCompactJson(JsonRecord(std::numeric_limits<float>::quiet_NaN())), "null");
}

// The byte FF never occurs in UTF-8; it becomes U+FFFD, which is the three bytes EF BF BD.
TEST(JsonTest, InvalidUtf8IsReplacedInsteadOfFailing) {
  EXPECT_EQ(ToCompactJson(JsonRecord(std::string("a\xFF"))), "\"a\xEF\xBF\xBD\"");
}

TEST(JsonTest, ParsedTextRoundTripsToTheSameCompactText) {
  const std::string text = R"({"wave":3,"delay":0.25,"units":[{"kind":2,"name":"Runner"}],"boss":false})";
  const auto parsed = ParseJson(
      " {\n  \"wave\": 3, \"delay\": 0.25,\n \"units\": [ {\"kind\": 2, \"name\": \"Runner\"} ],"
      " \"boss\": false }\n");
  ASSERT_TRUE(parsed.has_value());
  EXPECT_EQ(ToCompactJson(*parsed), text);
  // Two optionals are compared, so a failed second parse would be unequal too.
  EXPECT_EQ(ParseJson(ToCompactJson(*parsed)), parsed);
  // 2 is not an enumerator of Lane; the stored number is converted without being checked against
  // the list.
  EXPECT_EQ((*parsed)["units"][0]["kind"].get<Lane>(), static_cast<Lane>(2));
}

struct BadText {
  const char* text;
  const char* message;
};

class JsonParseErrorTest : public ::testing::TestWithParam<BadText> {};

TEST_P(JsonParseErrorTest, BadTextGivesNoRecordAndTheParserMessage) {
  std::string error;
  EXPECT_FALSE(ParseJson(GetParam().text, &error).has_value());
  EXPECT_EQ(error, GetParam().message);
  // The error pointer may be left out; the result is the same.
  EXPECT_FALSE(ParseJson(GetParam().text).has_value());
}

INSTANTIATE_TEST_SUITE_P(
    BadTexts, JsonParseErrorTest,
    ::testing::Values(
        BadText{R"({"a":})",
                "parse error at line 1, column 6: syntax error while parsing value - unexpected '}'; expected '[', "
                "'{', or a literal"},
        BadText{"",
                "parse error at line 1, column 1: syntax error while parsing value - unexpected end of input; "
                "expected '[', '{', or a literal"},
        BadText{"{} x",
                "parse error at line 1, column 4: syntax error while parsing value - invalid literal; last read: "
                "'{} x'; expected end of input"},
        // Too large for a float: the line, column and field of the number.
        BadText{"1e39", "parse error at line 1, column 1: number 1e39 is out of range"},
        BadText{"{\n  \"robots\": [{\"name\": 1}, {\"attackSpeed\": -1e39}]\n}",
                "parse error at line 2, column 43: field \"robots[1].attackSpeed\": number -1e39 is out of range"},
        BadText{R"({"spot": [0, 2e39]})",
                "parse error at line 1, column 14: field \"spot[1]\": number 2e39 is out of range"}));

// Text from outside is bounded while it is read: nesting as deep as a 400 KB
// answer allows once overflowed the stack, and 360,000 members took a
// minute, each member's place found by a search through those before it.
TEST(JsonTest, DeepOrWideTextIsRefusedWhileReading) {
  struct Case {
    std::string text;
    const char* message;
  };
  std::string wide = "{";
  for (int i = 0; i < 360000; ++i) wide += (i ? ",\"k" : "\"k") + std::to_string(i) + "\":1";
  wide += "}";
  // The first 0 and kMaxJsonWidth more make 10,001 elements, so the one at index 10000 is the
  // first over the bound.
  std::string list = "{\"spots\":[0";
  for (std::size_t i = 0; i < kMaxJsonWidth; ++i) list += ",0";
  list += "]}";
  // The outer object is level 1 and the array under in_eu level 2, so in_eu followed by 63 times
  // "[0]" is level 65, the first one refused. That path is 5 + 63 * 3 = 194 bytes long, and the
  // message prints only its start.
  const Case cases[] = {
      {"{\"in_eu\":" + std::string(200000, '[') + std::string(200000, ']') + ",\"b\":1}",
       "parse error at line 1, column 74: field \"in_eu[0][0][0][0][0][0][0][0][0][0][0][0][0][0][0][0][0][0][0][0][0][0][0][0][0]... "
       "(194 bytes)\": nested deeper than 64 levels"},
      {wide, "parse error at line 1, column 98903: field \"k10000\": more than 10000 members"},
      {list, "parse error at line 1, column 20013: field \"spots[10000]\": more than 10000 elements"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(ParseJson(c.text, &error).has_value());
    EXPECT_EQ(error, c.message);
  }
  // The parser's own message quotes the token it was reading; a long one is cut.
  std::string error;
  EXPECT_FALSE(ParseJson("{\"a\":\"" + std::string(1 << 20, 'x') + "\\u00", &error));
  EXPECT_LT(error.size(), 300u) << error.substr(0, 300);
  EXPECT_TRUE(error.starts_with("parse error at line 1, column ")) << error.substr(0, 300);
  // At the bounds themselves the text reads.
  EXPECT_TRUE(ParseJson(std::string(kMaxJsonDepth, '[') + std::string(kMaxJsonDepth, ']')).has_value());
  // 19,999 zeros between the brackets; turning every even index from 2 on into a comma leaves the
  // 10,000 zeros at odd indexes, exactly the bound.
  std::string widest = "[" + std::string(kMaxJsonWidth * 2 - 1, '0') + "]";
  for (std::size_t i = 2; i < kMaxJsonWidth * 2; i += 2) widest[i] = ',';
  EXPECT_EQ(ParseJson(widest)->size(), kMaxJsonWidth);
}

TEST(JsonTest, AKeyGivenTwiceIsRefusedNamingBothLines) {
  std::string error;
  EXPECT_FALSE(ParseJson("{\n  \"robots\": [{\"name\": \"a\",\n   \"damage\": 1,\n   \"name\": \"b\"}]\n}", &error));
  EXPECT_EQ(error, "parse error at line 4, column 10: field \"robots[0].name\": duplicate key, first at line 2");
  // The same name in different objects is no duplicate.
  EXPECT_TRUE(ParseJson(R"({"a":{"x":1},"b":{"x":2}})").has_value());
}

TEST(JsonTest, LoadJsonFileNamesTheFileInItsErrors) {
  const TempFolder folder;
  const auto good = folder.Path() / "good.json";
  const auto bad = folder.Path() / "bad.json";
  // The stream is a temporary, closed at the end of the statement, so the text is in the file
  // before it is loaded.
  std::ofstream(good) << R"({"hp":40})";
  std::ofstream(bad) << "{\"hp\":\n40,}";
  std::string error;

  const auto record = LoadJsonFile(good, &error);
  ASSERT_TRUE(record.has_value());
  EXPECT_EQ((*record)["hp"], 40);

  EXPECT_FALSE(LoadJsonFile(bad, &error).has_value());
  EXPECT_EQ(error, bad.string() +
                       ": parse error at line 2, column 4: syntax error while parsing object key - unexpected '}'; "
                       "expected string literal");
  EXPECT_FALSE(LoadJsonFile(folder.Path() / "missing.json", &error).has_value());
  EXPECT_EQ(error, "Cannot open " + (folder.Path() / "missing.json").string() + ": No such file or directory");
  // On Linux a folder can be opened for reading and fails only at the first read, hence "Cannot
  // read" and not "Cannot open".
  EXPECT_FALSE(LoadJsonFile(folder.Path(), &error).has_value());
  EXPECT_EQ(error, "Cannot read " + folder.Path().string() + ": Is a directory");

  const auto huge = folder.Path() / "huge.json";
  // Valid JSON, so only its size can refuse it: the two quotes take it two bytes over the bound.
  std::ofstream(huge) << "\"" << std::string(kMaxJsonFileBytes, 'x') << "\"";
  EXPECT_FALSE(LoadJsonFile(huge, &error).has_value());
  EXPECT_EQ(error, huge.string() + ": larger than " + std::to_string(kMaxJsonFileBytes) + " bytes");
}

}  // namespace
}  // namespace platform
