#pragma once
// Typed readers of the activity, keeping-company, ring-toss and fishing-spot tables. A cell
// reader fails naming its field ("param3: \"1|2\": needs five values ..."); the whole-table
// readers raise TableShapeError.
#include <array>
#include <cstdint>
#include <vector>

#include "config/TableClasses.h"
#include "config/readers/CellRead.h"
#include "config/readers/CfgCells.h"
#include "config/readers/TableShapeError.h"
#include "config/rows/AccompanySetting.h"
#include "config/rows/ActivitySetting.h"
#include "config/rows/FishingPosSetting.h"
#include "config/rows/TaoQuanSetting.h"

namespace cfg::readers {

// Param1 of activity 1: the buy-price discount in percent. Blank reads 0.
CellRead<float> ReadShopDiscountPercent(const ActivitySetting& row);
// Param1 of activity 2: points added to the sell percentages. Blank reads 0.
CellRead<std::int32_t> ReadSellBonusPoints(const ActivitySetting& row);

// A contest row (Type 1): Param1 days from enrolment to the contest (blank reads 0), Param2 the
// judged property, Param3 itemId|first|second|third|participation.
struct ContestParams {
  std::int32_t days = 0;
  std::int32_t property = 0;
  std::int32_t prizeItem = 0;
  std::array<std::int32_t, 4> prizeCounts{};  // first, second, third, taking part
};
CellRead<ContestParams> ReadContest(const ActivitySetting& row);

// ProAdd "propertyId|amount" of a keeping-company choice; further values are not read.
CellRead<IdAmount> ReadAccompanyGain(const AccompanySetting& row);

// The prizes of the ring-toss tiers 1 to 4 in file order (index 0 is tier 1); rows of other
// levels are left out. Raises TableShapeError when a tier has fewer than three rows.
inline constexpr int kRingTossTiers = 4;
inline constexpr int kRingTossPrizesPerTier = 3;
using RingTossTiers = std::array<std::vector<const TaoQuanSetting*>, kRingTossTiers>;
RingTossTiers ReadRingTossTiers(const TbTaoQuan& table);

// The fish of a spot: FishId (at least one item id) and FishWeight (blank reads as the single
// weight 0; never more weights than fish, none negative). Weight i belongs to fish i; fish
// without a weight are never drawn.
struct SpotFish {
  std::vector<std::int32_t> fishIds;
  std::vector<std::int32_t> weights;
};
CellRead<SpotFish> ReadSpotFish(const FishingPosSetting& row);

// The fishing-level ladder: spot i is the row with Id i, for i from 0 to n - 1. Raises
// TableShapeError on an empty table or an id outside 0 to n - 1.
class FishingLadder {
 public:
  explicit FishingLadder(const TbFishingPos& table);
  int Count() const { return static_cast<int>(spots_.size()); }
  int MaxLevelIndex() const { return Count() - 1; }
  // The spot opened at `levelIndex`; its NeedExp raises the index from levelIndex - 1.
  const FishingPosSetting& Spot(int levelIndex) const;

 private:
  std::vector<const FishingPosSetting*> spots_;
};

}  // namespace cfg::readers
