/*
 * Reads the weapon's damage range and class, throwing CellReadError on a bad value and letting
 * Strictly turn that into a failed CellRead.
 */
#include "config/readers/FightReaders.h"

#include "config/readers/CellParse.h"

namespace cfg::readers {

CellRead<WeaponDamage> ReadWeaponDamage(const WeaponSetting& row) {
  return Strictly([&]() -> WeaponDamage {
    std::vector<std::string_view> parts = SplitCell(row.Damage, '|');
    if (IsBlank(row.Damage) || parts.size() != 2)
      throw CellReadError("damage", row.Damage, "needs two whole numbers min|max");
    WeaponDamage damage{PartInt(parts[0], "damage", row.Damage), PartInt(parts[1], "damage", row.Damage)};
    // With min at 0 or more and not above max, max cannot be negative either. "5|5" passes, "6|5"
    // fails.
    if (damage.min < 0 || damage.min > damage.max) throw CellReadError("damage", row.Damage, "needs 0 <= min <= max");
    return damage;
  });
}

CellRead<WeaponType> ReadWeaponType(const WeaponSetting& row) {
  return Strictly([&]() -> WeaponType {
    // The range is tested before the cast, since static_cast itself would let a number outside the
    // classes through.
    if (row.WeaponType < 0 || row.WeaponType > 3) {
      throw CellReadError("weaponType", std::to_string(row.WeaponType), "is not a weapon class (0 to 3)");
    }
    return static_cast<WeaponType>(row.WeaponType);
  });
}

}  // namespace cfg::readers
