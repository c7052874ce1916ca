#pragma once
// Readers of the shop, plant and recipe cells.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "config/readers/CellRead.h"
#include "config/readers/CfgCells.h"
#include "config/rows/CaiPuSetting.h"
#include "config/rows/PlantSetting.h"
#include "config/rows/ShopSetting.h"

namespace cfg::readers {

// TbShop Num: stock per restock, n or min|max.
CellRead<IntRange> ReadShopStock(const ShopSetting& row);
// TbShop Npcid: nothing for a general-store row (blank), else the shop's NPC id.
CellRead<std::optional<std::int32_t>> ReadShopNpc(const ShopSetting& row);

// TbPlant: growth points of the three growing phases (before scaling) and the four phase
// pictures (loaded under "Plant/").
struct PlantPhases {
  std::array<std::int32_t, 3> growth{};
  std::array<std::string, 4> icons;
};
CellRead<PlantPhases> ReadPlantPhases(const PlantSetting& row);

// TbCaiPu ResItem: the dish for a stop outside the middle ring, inside it, inside the inner ring.
CellRead<std::array<std::int32_t, 3>> ReadRecipeResults(const CaiPuSetting& row);
// TbCaiPu NeedMat (itemId|count) and ProAdd (propertyId|amount).
CellRead<std::vector<IdAmount>> ReadRecipeMaterials(const CaiPuSetting& row);
CellRead<std::vector<IdAmount>> ReadRecipeGains(const CaiPuSetting& row);

}  // namespace cfg::readers
