/*
 * Reads shop, plant and recipe cells by handing the text to the general cell readers and then
 * testing what the particular column needs. A failure from a general reader is passed on through
 * As, which changes the result type and puts the field name in front of the message. Failures
 * found here write the same prefix by hand, so both kinds look alike to the caller.
 */
#include "config/readers/EconomyCells.h"

namespace cfg::readers {

CellRead<IntRange> ReadShopStock(const ShopSetting& row) {
  auto range = ReadRange(row.Num);
  if (!range) return range.As<IntRange>("num: ");
  if (range->min < 0) return CellRead<IntRange>::Fail("num: a stock cannot be negative");
  return range;
}

CellRead<std::optional<std::int32_t>> ReadShopNpc(const ShopSetting& row) {
  using R = CellRead<std::optional<std::int32_t>>;
  // Blank is a valid answer here, not an error, so it must be caught before ReadInt. Callers have
  // to test both the read and the optional inside it.
  if (IsBlank(row.Npcid)) return R::Ok(std::nullopt);
  auto id = ReadInt(row.Npcid);
  if (!id) return id.As<std::optional<std::int32_t>>("npcid: ");
  return R::Ok(*id);
}

CellRead<PlantPhases> ReadPlantPhases(const PlantSetting& row) {
  PlantPhases phases;
  auto growth = ReadIntList(row.ZhouQi);
  if (!growth) return growth.As<PlantPhases>("zhouQi: ");
  // The count is checked before the loop because the loop indexes the list up to 2 and fills a
  // fixed array. Both shorter and longer lists fail.
  if (growth->size() != 3) {
    return CellRead<PlantPhases>::Fail("zhouQi: needs the growth of three phases a|b|c, has " +
                                       std::to_string(growth->size()));
  }
  for (std::size_t i = 0; i < 3; ++i) {
    if ((*growth)[i] <= 0) {
      return CellRead<PlantPhases>::Fail("zhouQi: phase " + std::to_string(i + 1) + " needs growth above 0");
    }
    phases.growth[i] = (*growth)[i];
  }
  auto icons = ReadTextList(row.Icon);
  if (icons.size() != 4) {
    return CellRead<PlantPhases>::Fail("icon: needs four pictures, one per phase, has " + std::to_string(icons.size()));
  }
  for (std::size_t i = 0; i < 4; ++i) {
    // A cell such as "a||c|d" has the right count but fails here as picture 2, so a successful
    // read has no blank picture name.
    if (IsBlank(icons[i])) return CellRead<PlantPhases>::Fail("icon: picture " + std::to_string(i + 1) + " is empty");
    phases.icons[i] = icons[i];
  }
  return CellRead<PlantPhases>::Ok(std::move(phases));
}

CellRead<std::array<std::int32_t, 3>> ReadRecipeResults(const CaiPuSetting& row) {
  using R = CellRead<std::array<std::int32_t, 3>>;
  auto ids = ReadIntList(row.ResItem);
  if (!ids) return ids.As<std::array<std::int32_t, 3>>("resItem: ");
  if (ids->size() != 3) {
    return R::Fail("resItem: needs three items outer|middle|inner, has " + std::to_string(ids->size()));
  }
  // The order is kept from the cell: index 0 is the outer result, 1 the middle and 2 the inner.
  return R::Ok({(*ids)[0], (*ids)[1], (*ids)[2]});
}

CellRead<std::vector<IdAmount>> ReadRecipeMaterials(const CaiPuSetting& row) {
  auto mats = ReadIdAmounts(row.NeedMat);
  if (!mats) return mats.As<std::vector<IdAmount>>("needMat: ");
  return mats;
}

CellRead<std::vector<IdAmount>> ReadRecipeGains(const CaiPuSetting& row) {
  auto gains = ReadIdAmounts(row.ProAdd);
  if (!gains) return gains.As<std::vector<IdAmount>>("proAdd: ");
  return gains;
}

}  // namespace cfg::readers
