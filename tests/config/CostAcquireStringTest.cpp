// Cost and gain cells: each group shape, the empty cell and the malformed ones.
#include <gtest/gtest.h>

#include "config/readers/CostAcquireString.h"

namespace cfg::readers {
namespace {

using T = CostAcquireType;

// The expected entries stand in the order the groups have in the cell, property before item, so a
// reader that sorted by type would fail here.
TEST(CostAcquireStringTest, CostGroupsReadInCellOrder) {
  auto cost = ReadCost("2|10001|3$1|10001|50");
  ASSERT_TRUE(cost) << cost.error();
  // A single amount is stored as equal bounds: 3 becomes min 3 and max 3, with the last flag
  // false.
  const std::vector<CostAcquireEntry> expected = {{T::Property, 10001, 3, 3, false}, {T::Item, 10001, 50, 50, false}};
  EXPECT_EQ(cost->entries, expected);
  EXPECT_EQ(ToCell(*cost), "2|10001|3$1|10001|50");
}

TEST(CostAcquireStringTest, GainsTakeFixedOrRandomAmountsAndNegativeProperties) {
  auto gain = ReadAcquire("1|10001|5|6$2|10001|5|5$2|10004|5|11$2|10005|-3");
  ASSERT_TRUE(gain) << gain.error();
  // The last flag follows the way the group is written, not whether its bounds differ: 5|5 has
  // four values, so it gives true with min and max both 5, and ToCell writes 5|5 back. The
  // three-value -3 gives false, and a property may go below zero in a gain.
  const std::vector<CostAcquireEntry> expected = {{T::Item, 10001, 5, 6, true},
                                                  {T::Property, 10001, 5, 5, true},
                                                  {T::Property, 10004, 5, 11, true},
                                                  {T::Property, 10005, -3, -3, false}};
  EXPECT_EQ(gain->entries, expected);
  EXPECT_EQ(ToCell(*gain), "1|10001|5|6$2|10001|5|5$2|10004|5|11$2|10005|-3");
}

TEST(CostAcquireStringTest, BlankCellOrASingleZeroIsNothing) {
  for (const char* cell : {"", "   ", "0"}) {
    // The result is dereferenced without a check, so a blank cell must count as a successful read
    // with no entries, not as an error.
    EXPECT_TRUE(ReadCost(cell)->Empty()) << cell;
    EXPECT_TRUE(ReadAcquire(cell)->Empty()) << cell;
  }
}

TEST(CostAcquireStringTest, MalformedGroupsFailNamingTheGroup) {
  struct Case {
    const char* cell;
    bool gain;
    const char* error;
  };
  // Groups are counted from 1, and good groups before the bad one count too. A trailing $ opens
  // one more group, so "2|10001|3$" fails at an empty group 2.
  const Case cases[] = {
      {"2|10001", false, "group 1 \"2|10001\": a property group needs type|id|amount"},
      {"2|10001|3$1|10001", false, "group 2 \"1|10001\": an item group needs type|id|amount"},
      {"1|10001|5|6", false, "group 1 \"1|10001|5|6\": a cost group has three values, type|id|amount"},
      {"1|10001|5|6|7", true,
       "group 1 \"1|10001|5|6|7\": a gain group has three or four values, type|id|amount or type|id|min|max"},
      {"3|10001|5", true, "group 1 \"3|10001|5\": type 3 is neither 1 (item) nor 2 (property)"},
      {"1|x|5", true, "group 1 \"1|x|5\": value 2 \"x\" is not an integer"},
      {"1|10001|2.5", false, "group 1 \"1|10001|2.5\": value 3 \"2.5\" is not an integer"},
      {"2|10001|3$", false, "group 2 \"\": the value is empty"},
      {"1|0|3", false, "group 1 \"1|0|3\": id 0 is not an id"},
      {"1|10001|0", true, "group 1 \"1|10001|0\": an item amount must be above 0, is 0"},
      {"2|10005|-3", false, "group 1 \"2|10005|-3\": a cost amount must be above 0, is -3"},
      {"2|10004|11|5", true, "group 1 \"2|10004|11|5\": min 11 is above max 5"},
  };
  for (const Case& c : cases) {
    // The same cell can be right for one reader and wrong for the other: 1|10001|5|6 fails here as
    // a cost but reads as a gain in the test above.
    auto read = c.gain ? ReadAcquire(c.cell) : ReadCost(c.cell);
    ASSERT_FALSE(read) << c.cell;
    EXPECT_EQ(read.error(), c.error);
    // Taking the value of a failed read throws instead of handing out an empty result; the cast
    // drops the return value, as only the throw matters.
    EXPECT_THROW((void)read.value(), CellFormatError);
  }
}

}  // namespace
}  // namespace cfg::readers
