#pragma once
// One weapon choice of a fight: a knapsack slot, or bare hands (no slot).
#include <cstdint>

#include "config/rows/WeaponSetting.h"
#include "state/records/ItemData.h"

namespace world {

struct WeaponData {
  // The knapsack slot; null for bare hands.
  state::Ptr<state::ItemData> itemData;
  // The item id, which is also the TbWeapon row id (160042 for bare hands).
  int32_t weaponId = 0;
  const cfg::WeaponSetting* weaponSetting = nullptr;
};

}  // namespace world
