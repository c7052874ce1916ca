// The save writer's flat map of record counts.
#include "state/save/RecordCounts.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// Past its reserve the map grows and keeps every entry; addresses next to each other (as records
// allocated one after another are) do not clash.
TEST(RecordCounts, CountsEveryRecordThroughGrowth) {
  for (std::size_t reserve : {0u, 10u, 5000u}) {
    state::RecordCounts counts(reserve);
    std::vector<std::unique_ptr<int[]>> records;
    for (int i = 0; i < 3000; ++i) records.emplace_back(new int[4]);
    for (int round = 1; round <= 3; ++round)
      for (std::size_t i = 0; i < records.size(); i += size_t(round)) ++counts.At(records[i].get()).count;
    ASSERT_EQ(counts.size(), records.size());
    for (std::size_t i = 0; i < records.size(); ++i) {
      const auto* e = counts.Get(records[i].get());
      ASSERT_NE(e, nullptr);
      EXPECT_EQ(e->count, 1 + (i % 2 == 0) + (i % 3 == 0)) << i;
      EXPECT_EQ(e->id, -1);
    }
    int other = 0;
    EXPECT_EQ(counts.Get(&other), nullptr);
  }
}

}  // namespace
