#pragma once
// Class of a weapon (field WeaponType of WeaponSetting): picks its skill property, its fight
// factors in TbGlobal, its hit sound and whether it is lost when thrown.
#include <cstdint>

namespace cfg {

enum class WeaponType : std::int32_t {
  None = 0,   // bare hands and fist weapons
  RuiQi = 1,  // blades
  DunQi = 2,  // blunt weapons
  Qiang = 3,  // firearms
};

}  // namespace cfg
