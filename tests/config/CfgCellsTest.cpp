// The strict CfgString shapes: lists, groups, lists of groups, pairs and ranges.
#include <gtest/gtest.h>

#include "config/readers/CfgCells.h"

namespace cfg::readers {
namespace {

TEST(CfgCellsTest, ScalarsAcceptWhatToInt32AndToFloatAcceptAndNothingElse) {
  EXPECT_EQ(ParseInt32(" 42 "), 42);
  EXPECT_EQ(ParseInt32("+7"), 7);
  EXPECT_EQ(ParseInt32("-7"), -7);
  // The last entry is one above the largest 32-bit value, 2147483647, so overflow is refused and
  // not wrapped. "+-1" has two signs, and in "1 2" the space stands inside the number, where
  // trimming does not help.
  for (const char* bad : {"", " ", "2.5", "x", "+-1", "1 2", "2147483648"})
    EXPECT_EQ(ParseInt32(bad), std::nullopt) << bad;
  EXPECT_EQ(ParseInt64("9000000000"), 9000000000LL);
  EXPECT_FLOAT_EQ(*ParseFloat("0.25"), 0.25f);
  EXPECT_FLOAT_EQ(*ParseFloat(" 1e2 "), 100.0f);
  // "inf" is refused although the C library's float parser would take it, so a cell cannot bring
  // in an infinite value.
  for (const char* bad : {"", "abc", "1.2.3", "inf"}) EXPECT_EQ(ParseFloat(bad), std::nullopt) << bad;
}

TEST(CfgCellsTest, ListsAndGroups) {
  // Spaces around a part are trimmed, and an empty cell is an empty list and not an error.
  EXPECT_EQ(*ReadIntList("3| 4 |5"), (std::vector<int>{3, 4, 5}));
  EXPECT_TRUE(ReadIntList("")->empty());
  EXPECT_EQ(ReadIntList("3| 4 |x").error(), "value 3 \"x\" is not an integer");
  // The bar at the end opens a second part with nothing in it. Positions in messages count from 1,
  // and a cell with a single value gets the wording without a number.
  EXPECT_EQ(ReadIntList("5|").error(), "value 2 is empty");
  EXPECT_EQ(ReadIntList("x").error(), "the value \"x\" is not an integer");
  EXPECT_EQ(*ReadFloatList("0.5|2"), (std::vector<float>{0.5f, 2.0f}));
  EXPECT_EQ(*ReadLongList("9000000000|1"), (std::vector<std::int64_t>{9000000000LL, 1}));

  // The dollar sign splits groups and the bar splits the values inside them.
  EXPECT_EQ(*ReadIntGroups("1|2$3"), (std::vector<std::vector<int>>{{1, 2}, {3}}));
  EXPECT_EQ(ReadIntGroups("1|2$").error(), "group 2 \"\": the value is empty");
  // The comma is the outermost separator. "1|2$3|4,5|6" splits first into "1|2$3|4" and "5|6",
  // then the first of these into {1, 2} and {3, 4}.
  EXPECT_EQ(*ReadIntGroupLists("1|2$3|4,5|6"),
            (std::vector<std::vector<std::vector<int>>>{{{1, 2}, {3, 4}}, {{5, 6}}}));
  EXPECT_EQ(ReadIntGroupLists("1|2,5|y").error(), "part 2, group 1 \"5|y\": value 2 \"y\" is not an integer");

  // Text lists keep an empty part, since any text is a valid value, and so the result is a plain
  // vector without an error. The second argument drops blank parts.
  EXPECT_EQ(ReadTextList("a||b"), (std::vector<std::string>{"a", "", "b"}));
  EXPECT_EQ(ReadTextList("a| |b", true), (std::vector<std::string>{"a", "b"}));
  EXPECT_TRUE(ReadTextList("").empty());
}

TEST(CfgCellsTest, IdAmountPairs) {
  // Amounts may be negative at this level. Readers that need positive amounts check that
  // themselves.
  EXPECT_EQ(*ReadIdAmounts("10001|3$10005|-2"), (std::vector<IdAmount>{{10001, 3}, {10005, -2}}));
  EXPECT_TRUE(ReadIdAmounts("")->empty());
  EXPECT_EQ(ReadIdAmounts("10001|3$10005").error(), "group 2 \"10005\": needs two values (id|amount), has 1");
  EXPECT_EQ(*ReadIdAmountLists("10001|3,10025|5$10002|1"),
            (std::vector<std::vector<IdAmount>>{{{10001, 3}}, {{10025, 5}, {10002, 1}}}));
  EXPECT_EQ(ReadIdAmountLists("10001|3,10025|5|1").error(),
            "part 2, group 1 \"10025|5|1\": needs two values (id|amount), has 3");
}

TEST(CfgCellsTest, RangesPairsAndSingles) {
  // A single n is the range from n to n.
  EXPECT_EQ(*ReadRange("5"), (IntRange{5, 5}));
  EXPECT_EQ(*ReadRange("2|4"), (IntRange{2, 4}));
  EXPECT_EQ(ReadRange("").error(), "the cell is empty; it needs n or min|max");
  EXPECT_EQ(ReadRange("4|2").error(), "min 4 is above max 2");
  EXPECT_EQ(ReadRange("1|2|3").error(), "needs n or min|max, has 3 values");
  // A pair uses the same type as a range but has no order, so 30|10 passes here while ReadRange
  // refuses 4|2.
  EXPECT_EQ(*ReadIntPair("30|10"), (IntRange{30, 10}));
  EXPECT_EQ(ReadIntPair("30").error(), "needs two values a|b, has 1");
  EXPECT_EQ(*ReadInt(" 12 "), 12);
  EXPECT_EQ(ReadInt("").error(), "the cell is empty; it needs an integer");
  EXPECT_EQ(ReadFloat("a").error(), "\"a\" is not a number");
  EXPECT_EQ(*ReadLong("9000000000"), 9000000000LL);
}

}  // namespace
}  // namespace cfg::readers
