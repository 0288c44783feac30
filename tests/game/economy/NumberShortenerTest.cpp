/*
 * Pins down the short money texts, from plain whole numbers through the suffixes up to the largest
 * values a float can hold. ConvertIntoWriting is checked with a table of amounts, and the two
 * formatting helpers are checked directly for the grouping and rounding that the table cannot
 * isolate. The dot serves both as thousands separator and as decimal mark, so some texts contain
 * it twice.
 */
#include <gtest/gtest.h>

#include "game/economy/NumberShortener.h"

namespace {

using game::NumberShortener;

struct FormatCase {
  float amount;
  int decimalPlaces;
  const char* text;
};

class ConvertIntoWritingTest : public ::testing::TestWithParam<FormatCase> {};

TEST_P(ConvertIntoWritingTest, FormatsTheMoneyText) {
  const FormatCase& c = GetParam();
  EXPECT_EQ(NumberShortener::ConvertIntoWriting(c.amount, c.decimalPlaces), c.text);
}

// Below 1000 the amount is rounded to a whole number and the decimal places are ignored. The
// suffix is chosen before rounding: 999999 / 1000 = 999.999 becomes 1000.00 at two places, hence
// "1.000.00k" and not "1.00M". With zero places 1500 is 1.5k and rounds to "2k".
INSTANTIATE_TEST_SUITE_P(MoneyTable, ConvertIntoWritingTest,
                         ::testing::Values(FormatCase{0.0f, 2, "0"}, FormatCase{0.4f, 2, "0"},
                                           FormatCase{0.6f, 2, "1"}, FormatCase{7.4f, 2, "7"},
                                           FormatCase{999.0f, 2, "999"}, FormatCase{1000.0f, 2, "1.00k"},
                                           FormatCase{1500.0f, 2, "1.50k"},
                                           FormatCase{999999.0f, 2, "1.000.00k"},
                                           FormatCase{2500000.0f, 2, "2.50M"},
                                           FormatCase{1e12f, 2, "1.00T"}, FormatCase{999.0f, -1, "999"},
                                           FormatCase{1234567.0f, -1, "1.234.567M"},
                                           FormatCase{-5.0f, 2, "-5"}, FormatCase{1500.0f, 0, "2k"}));

TEST(NumberShortenerTest, SuffixTableKeepsAllEntriesWithTheirCase) {
  EXPECT_EQ(NumberShortener::suffixes.size(), 38u);
  // This entry and number 15 differ only in case, so folding the case would make two magnitudes
  // look alike.
  EXPECT_STREQ(NumberShortener::suffixes[5], "qd");
  EXPECT_STREQ(NumberShortener::suffixes[15], "Qd");
  EXPECT_STREQ(NumberShortener::suffixes[12], "Udc");
  EXPECT_STREQ(NumberShortener::suffixes[37], "NTr");
}

TEST(NumberShortenerTest, LargestFloatStopsAtTheLastReachableSuffix) {
  // 3.0e38 is 300 times 10^36, and 36 / 3 = 12 picks entry 12. A float ends near 3.4e38, so the
  // entries after it are out of reach.
  EXPECT_EQ(NumberShortener::ConvertIntoWriting(3.0e38f, 2), "300.00Udc");
}

TEST(NumberShortenerTest, NumericPartDropsLeadingZerosBelowOne) {
  // The zero before the mark is dropped only when decimals follow; with no decimal places a lone
  // "0" remains.
  EXPECT_EQ(NumberShortener::FormatNumericPart(0.5f, 2), ".50");
  EXPECT_EQ(NumberShortener::FormatNumericPart(0.004f, 2), ".00");
  EXPECT_EQ(NumberShortener::FormatNumericPart(0.0f, 0), "0");
  EXPECT_EQ(NumberShortener::FormatNumericPart(1234.5f, 1), "1.234.5");
}

TEST(NumberShortenerTest, WholeNumberWithDotsGroupsThousands) {
  EXPECT_EQ(NumberShortener::FormatWholeNumberWithDots(1234567.0), "1.234.567");
  // Rounding comes before grouping: 999.5 becomes 1000 and only then needs a dot.
  EXPECT_EQ(NumberShortener::FormatWholeNumberWithDots(999.5), "1.000");
  EXPECT_EQ(NumberShortener::FormatWholeNumberWithDots(0.0), "0");
}

}  // namespace
