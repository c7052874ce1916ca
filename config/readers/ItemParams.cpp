/*
 * Reads item parameters, whose columns mean different things for different items, so the caller
 * must pick the reader that fits the item. None of them looks at the kind of item, and a wrong
 * choice can succeed with a meaningless value. General cell readers do the parsing, and As adds
 * the column name to their failures.
 */
#include "config/readers/ItemParams.h"

namespace cfg::readers {

CellRead<std::vector<IdAmount>> ReadPropertyGains(const item::ItemSetting& row) {
  auto gains = ReadIdAmounts(row.Param1);
  if (!gains) return gains.As<std::vector<IdAmount>>("param1: ");
  return gains;
}

CellRead<std::optional<std::int32_t>> ReadMealBuff(const item::ItemSetting& row) {
  using R = CellRead<std::optional<std::int32_t>>;
  // No buff is a normal result, so blank returns an empty optional inside a successful read, while
  // text that is not a number fails.
  if (IsBlank(row.Param2)) return R::Ok(std::nullopt);
  auto id = ReadInt(row.Param2);
  if (!id) return id.As<std::optional<std::int32_t>>("param2: ");
  return R::Ok(*id);
}

CellRead<std::vector<std::int32_t>> ReadRemovedBuffs(const item::ItemSetting& row) {
  auto ids = ReadIntList(row.Param1);
  if (!ids) return ids.As<std::vector<std::int32_t>>("param1: ");
  return ids;
}

CellRead<std::int32_t> ReadSeedPlant(const item::ItemSetting& row) {
  auto id = ReadInt(row.Param2);
  if (!id) return id.As<std::int32_t>("param2: ");
  return id;
}

CellRead<IdAmount> ReadAddProperty(const item::ItemSetting& row) {
  auto values = ReadIntList(row.Param1);
  if (!values) return values.As<IdAmount>("param1: ");
  // At least two values are needed and later ones are ignored: "3|5|9" gives id 3 and amount 5.
  if (values->size() < 2) return CellRead<IdAmount>::Fail("param1: needs propertyId|amount");
  return CellRead<IdAmount>::Ok({(*values)[0], (*values)[1]});
}

CellRead<std::int32_t> ReadParam1Int(const item::ItemSetting& row) {
  auto value = ReadInt(row.Param1);
  if (!value) return value.As<std::int32_t>("param1: ");
  return value;
}

CellRead<FishParams> ReadFishParams(const item::ItemSetting& row) {
  FishParams fish;
  // The four columns are read in turn and the first bad one is reported, so a row with two bad
  // cells names the earlier. The first two may have decimals, the last two are whole numbers.
  auto speed = ReadFloat(row.Param1);
  if (!speed) return speed.As<FishParams>("param1: ");
  auto width = ReadFloat(row.Param2);
  if (!width) return width.As<FishParams>("param2: ");
  auto exp = ReadInt(row.Param3);
  if (!exp) return exp.As<FishParams>("param3: ");
  auto wear = ReadInt(row.Param4);
  if (!wear) return wear.As<FishParams>("param4: ");
  fish = {*speed, *width, *exp, *wear};
  return CellRead<FishParams>::Ok(fish);
}

CellRead<float> ReadBaitFactor(const item::ItemSetting& row) {
  auto value = ReadFloat(row.Param1);
  if (!value) return value.As<float>("param1: ");
  // Zero is refused along with negative numbers, so a caller that gets a value can rely on it
  // being above 0.
  if (*value <= 0) return CellRead<float>::Fail("param1: the bait factor must be above 0");
  return value;
}

CellRead<float> ReadRodFactor(const item::ItemSetting& row) {
  // The rod's factor is in Param2, unlike the bait's in Param1, so the two readers are not
  // interchangeable.
  auto value = ReadFloat(row.Param2);
  if (!value) return value.As<float>("param2: ");
  if (*value <= 0) return CellRead<float>::Fail("param2: the rod factor must be above 0 (it divides speeds)");
  return value;
}

CellRead<std::vector<std::vector<IdAmount>>> ReadMakeCost(const item::ItemSetting& row) {
  // The outer list keeps the separate cost lists apart, each holding its own id and amount pairs.
  auto lists = ReadIdAmountLists(row.MakeCost);
  if (!lists) return lists.As<std::vector<std::vector<IdAmount>>>("makeCost: ");
  return lists;
}

}  // namespace cfg::readers
