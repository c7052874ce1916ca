#pragma once
// Effect of a permanent upgrade (field Type of UpgradeSetting).
#include <cstdint>

namespace cfg {

enum class UpgradeType : std::int32_t {
  None = 0,
  ProLimitAdd = 1,            // Param2: property id; added to its limit
  XingDongLiUltraRevive = 2,  // extra daily action points
  UseItemUltraAddPro = 3,     // Param2: property id; added to positive eating gains
  BaoXiangUltraAdd = 4,       // extra chest picks
  SellItemUltraAdd = 5,       // added to the unit sell price
  BuyItemUltraDe = 6,         // taken off the unit buy price
  ResultUltraLunHuiBi = 7,    // added to the run-end rebirth-coin base
  WorkMoneyAdd = 8,
  NaiJiu = 9,
  WorkSpeed = 10,
  WeaponDamage = 11,  // Param2: weapon type; percent added to its damage multiplier
};

// Member name, or nullptr for a value without a member.
inline const char* EnumName(UpgradeType value) {
  switch (value) {
    case UpgradeType::None: return "None";
    case UpgradeType::ProLimitAdd: return "ProLimitAdd";
    case UpgradeType::XingDongLiUltraRevive: return "XingDongLiUltraRevive";
    case UpgradeType::UseItemUltraAddPro: return "UseItemUltraAddPro";
    case UpgradeType::BaoXiangUltraAdd: return "BaoXiangUltraAdd";
    case UpgradeType::SellItemUltraAdd: return "SellItemUltraAdd";
    case UpgradeType::BuyItemUltraDe: return "BuyItemUltraDe";
    case UpgradeType::ResultUltraLunHuiBi: return "ResultUltraLunHuiBi";
    case UpgradeType::WorkMoneyAdd: return "WorkMoneyAdd";
    case UpgradeType::NaiJiu: return "NaiJiu";
    case UpgradeType::WorkSpeed: return "WorkSpeed";
    case UpgradeType::WeaponDamage: return "WeaponDamage";
  }
  return nullptr;
}

}  // namespace cfg
