/*
 * Turns table rows into checked values in two ways. The row readers parse inside Strictly, so a
 * CellReadError thrown at any step comes back as a failed CellRead instead of escaping. The
 * whole-table readers return plain values and let TableShapeError reach the caller. Both
 * RingTossTiers and FishingLadder keep the row pointers they get from DataList and copy no row, so
 * the rows must outlive them.
 */
#include "config/readers/CityReaders.h"

#include "config/readers/CellParse.h"

#include <stdexcept>

namespace cfg::readers {

CellRead<float> ReadShopDiscountPercent(const ActivitySetting& row) {
  // The blank test comes before PartFloat, so an unfilled cell gives 0 instead of being parsed as
  // a number.
  return Strictly([&]() -> float { return IsBlank(row.Param1) ? 0.0f : PartFloat(row.Param1, "param1", row.Param1); });
}

CellRead<std::int32_t> ReadSellBonusPoints(const ActivitySetting& row) {
  return Strictly(
      [&]() -> std::int32_t { return IsBlank(row.Param1) ? 0 : PartInt(row.Param1, "param1", row.Param1); });
}

CellRead<ContestParams> ReadContest(const ActivitySetting& row) {
  return Strictly([&]() -> ContestParams {
    ContestParams contest;
    contest.days = IsBlank(row.Param1) ? 0 : PartInt(row.Param1, "param1", row.Param1);
    if (IsBlank(row.Param2)) throw CellReadError("param2", row.Param2, "needs the judged property id");
    contest.property = PartInt(row.Param2, "param2", row.Param2);
    std::vector<std::string_view> parts = SplitCell(row.Param3, '|');
    if (IsBlank(row.Param3) || parts.size() != 5) {
      throw CellReadError("param3", row.Param3, "needs five values itemId|first|second|third|participation");
    }
    contest.prizeItem = PartInt(parts[0], "param3", row.Param3);
    // The item id takes parts[0], so prize i sits at i + 1: "10001|5|3|2|1" gives prizeItem 10001
    // and prizeCounts 5, 3, 2, 1.
    for (std::size_t i = 0; i < 4; ++i) contest.prizeCounts[i] = PartInt(parts[i + 1], "param3", row.Param3);
    return contest;
  });
}

CellRead<IdAmount> ReadAccompanyGain(const AccompanySetting& row) {
  return Strictly([&]() -> IdAmount {
    std::vector<std::string_view> parts = SplitCell(row.ProAdd, '|');
    if (IsBlank(row.ProAdd) || parts.size() < 2) throw CellReadError("proAdd", row.ProAdd, "needs propertyId|amount");
    return {PartInt(parts[0], "proAdd", row.ProAdd), PartInt(parts[1], "proAdd", row.ProAdd)};
  });
}

RingTossTiers ReadRingTossTiers(const TbTaoQuan& table) {
  RingTossTiers tiers;
  for (const TaoQuanSetting* row : table.DataList()) {
    // The level test keeps the index inside the array: level 4 lands at index 3, while level 0 or
    // 5 is skipped without an error.
    if (row->Level >= 1 && row->Level <= kRingTossTiers) tiers[static_cast<std::size_t>(row->Level - 1)].push_back(row);
  }
  for (int tier = 1; tier <= kRingTossTiers; ++tier) {
    std::size_t count = tiers[static_cast<std::size_t>(tier - 1)].size();
    if (count < kRingTossPrizesPerTier) {
      throw TableShapeError("TbTaoQuan", "tier " + std::to_string(tier) + " has " + std::to_string(count) +
                                             " prizes, the board needs " + std::to_string(kRingTossPrizesPerTier));
    }
  }
  return tiers;
}

CellRead<SpotFish> ReadSpotFish(const FishingPosSetting& row) {
  return Strictly([&]() -> SpotFish {
    SpotFish fish;
    // IntBar reads a blank cell as the single value 0, which would pass for a fish id, so blank is
    // refused first.
    if (IsBlank(row.FishId)) throw CellReadError("fishId", row.FishId, "needs at least one fish item id");
    fish.fishIds = IntBar(row.FishId, "fishId");
    fish.weights = IntBar(row.FishWeight, "fishWeight");
    // Fewer weights than fish are accepted: ids "7|8|9" with weights "10|20" leave fish 9 without
    // a weight, but a fourth weight would belong to no fish.
    if (fish.weights.size() > fish.fishIds.size()) {
      throw CellReadError(
          "fishWeight", row.FishWeight,
          std::to_string(fish.weights.size()) + " weights for " + std::to_string(fish.fishIds.size()) + " fish");
    }
    for (std::int32_t weight : fish.weights) {
      if (weight < 0) throw CellReadError("fishWeight", row.FishWeight, "a weight below 0");
    }
    return fish;
  });
}

FishingLadder::FishingLadder(const TbFishingPos& table) {
  const auto& rows = table.DataList();
  if (rows.empty()) throw TableShapeError("TbFishingPos", "has no spot; the ladder needs at least one");
  spots_.assign(rows.size(), nullptr);
  for (const FishingPosSetting* row : rows) {
    if (row->Id < 0 || row->Id >= static_cast<int>(rows.size())) {
      throw TableShapeError(
          "TbFishingPos", "spot id " + std::to_string(row->Id) + " is outside 0 to " + std::to_string(rows.size() - 1));
    }
    // The Id picks the slot, not the file order, so the row with Id 2 becomes spot 2 wherever it
    // stands in the table.
    spots_[static_cast<std::size_t>(row->Id)] = row;
  }
}

const FishingPosSetting& FishingLadder::Spot(int levelIndex) const {
  // A bad index is the caller's error, not the table's, hence out_of_range here. With three spots
  // the accepted indexes are 0 to 2.
  if (levelIndex < 0 || levelIndex >= Count()) {
    throw std::out_of_range("fishing level index " + std::to_string(levelIndex) + " is outside the ladder");
  }
  return *spots_[static_cast<std::size_t>(levelIndex)];
}

}  // namespace cfg::readers
