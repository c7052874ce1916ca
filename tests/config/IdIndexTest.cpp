#include "config/IdIndex.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <random>
#include <vector>

namespace cfg {
namespace {

struct Item {
  std::int32_t id;
};

// Adds every item; each id must be new.
void AddAll(IdIndex<Item>& index, const std::vector<Item>& items) {
  for (const Item& item : items) ASSERT_EQ(index.Add(item.id, &item), nullptr) << item.id;
}

void ExpectAllFound(const IdIndex<Item>& index, const std::vector<Item>& items) {
  for (const Item& item : items) ASSERT_EQ(index.Find(item.id), &item) << item.id;
}

}  // namespace

TEST(IdIndexTest, IdsCloseTogetherInAnyOrderAreFoundAndTheFirstOfADuplicateStays) {
  std::vector<Item> items;
  for (std::int32_t id = 500; id < 1500; ++id) items.push_back({id});
  std::shuffle(items.begin(), items.end(), std::mt19937(7));
  IdIndex<Item> index;
  index.Reserve(items.size());
  AddAll(index, items);
  ExpectAllFound(index, items);
  EXPECT_EQ(index.size(), items.size());

  const Item again{items[3].id};
  EXPECT_EQ(index.Add(again.id, &again), &items[3]);
  EXPECT_EQ(index.Find(again.id), &items[3]);
  EXPECT_EQ(index.size(), items.size());
  for (std::int32_t missing :
       {0, 499, 1500, -1, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()})
    EXPECT_EQ(index.Find(missing), nullptr) << missing;

  const IdIndex<Item> empty;
  EXPECT_EQ(empty.Find(0), nullptr);
  EXPECT_EQ(empty.size(), 0u);
}

TEST(IdIndexTest, IdsFarApartMoveEveryRowToTheHashedIndexAndKeepTheirRows) {
  // Each list starts close together and then leaves the room the array may take: past its end,
  // below its first id, or at the ends of the id range.
  const std::vector<std::vector<std::int32_t>> lists = {
      {1, 2, 3, 4, 5, 1000000, 6, 7},
      {100, 101, 102, 99, 103},
      {std::numeric_limits<std::int32_t>::max(), std::numeric_limits<std::int32_t>::min(), 0, -5, 5},
      {50000, 1, 50001, 2, 73400, 3},
  };
  for (const auto& ids : lists) {
    SCOPED_TRACE(ids.front());
    std::vector<Item> items;
    for (std::int32_t id : ids) items.push_back({id});
    IdIndex<Item> index;
    index.Reserve(2);  // a little room, as a table with few rows has
    AddAll(index, items);
    ExpectAllFound(index, items);
    EXPECT_EQ(index.size(), items.size());
    // A duplicate of a row added before the move, and one after it, are still found.
    const Item first{items.front().id}, last{items.back().id};
    EXPECT_EQ(index.Add(first.id, &first), &items.front());
    EXPECT_EQ(index.Add(last.id, &last), &items.back());
    EXPECT_EQ(index.Find(123456789), nullptr);
    EXPECT_EQ(index.size(), items.size());
  }
}

}  // namespace cfg
