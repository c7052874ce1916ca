#include "config/readers/FightReaders.h"

#include "config/readers/CellParse.h"

namespace cfg::readers {

WeaponDamage ReadWeaponDamage(const WeaponSetting& row) {
  std::vector<std::string_view> parts = Cut(row.Damage, '|');
  if (IsBlank(row.Damage) || parts.size() != 2) throw CellReadError("damage", row.Damage, "needs two whole numbers min|max");
  WeaponDamage damage{PartInt(parts[0], "damage", row.Damage), PartInt(parts[1], "damage", row.Damage)};
  if (damage.min < 0 || damage.min > damage.max) throw CellReadError("damage", row.Damage, "needs 0 <= min <= max");
  return damage;
}

WeaponType ReadWeaponType(const WeaponSetting& row) {
  if (row.WeaponType < 0 || row.WeaponType > 3) {
    throw CellReadError("weaponType", std::to_string(row.WeaponType), "is not a weapon class (0 to 3)");
  }
  return static_cast<WeaponType>(row.WeaponType);
}

}  // namespace cfg::readers
