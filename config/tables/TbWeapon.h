#pragma once
// The table TbWeapon: rows of WeaponSetting from the file "tbweapon".
#include "config/Table.h"
#include "config/rows/WeaponSetting.h"

namespace cfg {

class TbWeapon final : public ::cfg::Table<WeaponSetting> {
 public:
  static constexpr const char* kFileName = "tbweapon";
  static constexpr const char* kRegistrationName = "TbWeapon";
  TbWeapon() : Table("TbWeapon") {}
  explicit TbWeapon(const ::cfg::JsonNode& root) : Table("TbWeapon", root) {}
};

}  // namespace cfg
