#pragma once
// Typed readers of the weapon table's composite cells.
#include <cstdint>

#include "config/enums/WeaponType.h"
#include "config/readers/CellRead.h"
#include "config/rows/WeaponSetting.h"

namespace cfg::readers {

// Damage "min|max": the weapon's base attack; exactly two whole numbers,
// 0 <= min <= max.
struct WeaponDamage {
  std::int32_t min = 0;
  std::int32_t max = 0;
};
CellRead<WeaponDamage> ReadWeaponDamage(const WeaponSetting& row);

// WeaponType as the enumeration; a value outside 0 to 3 fails.
CellRead<WeaponType> ReadWeaponType(const WeaponSetting& row);

}  // namespace cfg::readers
