#pragma once
// Readers of the TbItem cells whose meaning depends on the item's Type.
#include <cstdint>
#include <optional>
#include <vector>

#include "config/readers/CellRead.h"
#include "config/readers/CfgCells.h"
#include "config/rows/ItemSetting.h"

namespace cfg::readers {

// Food and Souvenir Param1: property|amount groups, in cell order.
CellRead<std::vector<IdAmount>> ReadPropertyGains(const item::ItemSetting& row);
// Meal Param2: the TbBuff id eating grants; nothing when blank.
CellRead<std::optional<std::int32_t>> ReadMealBuff(const item::ItemSetting& row);
// Medicine Param1: the buff ids removed (blank: none).
CellRead<std::vector<std::int32_t>> ReadRemovedBuffs(const item::ItemSetting& row);
// ZhongZi Param2: the TbPlant id the seed grows.
CellRead<std::int32_t> ReadSeedPlant(const item::ItemSetting& row);
// AddPro Param1: property|amount (further values are ignored).
CellRead<IdAmount> ReadAddProperty(const item::ItemSetting& row);
// CaiPu Param1: the TbCaiPu id taught. FeiLiao Param1: growth points. 20011 Param1: sanity.
CellRead<std::int32_t> ReadParam1Int(const item::ItemSetting& row);

struct FishParams {
  float speed = 0;        // Param1
  float zoneWidth = 0;    // Param2
  std::int32_t exp = 0;   // Param3
  std::int32_t wear = 0;  // Param4
};
CellRead<FishParams> ReadFishParams(const item::ItemSetting& row);
// YuEr Param1: bait factor in percent. YuGan Param2: rod handling factor (above 0).
CellRead<float> ReadBaitFactor(const item::ItemSetting& row);
CellRead<float> ReadRodFactor(const item::ItemSetting& row);

// MakeCost: alternatives joined by ',', each itemId|count groups joined by '$'. Blank: the
// item cannot be made.
CellRead<std::vector<std::vector<IdAmount>>> ReadMakeCost(const item::ItemSetting& row);

}  // namespace cfg::readers
