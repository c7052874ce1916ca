#pragma once
// Fixed rows of the enemy and weapon tables, and what each weapon class reads.
#include <cstdint>

#include "config/enums/WeaponType.h"

namespace cfg::ids {

// Every strike of this enemy that lands also takes 1 sanity.
inline constexpr std::int32_t kEnemySanityDrain = 1;
// This enemy's strikes do 1.3 times the damage while the player has two or more bad buffs.
inline constexpr std::int32_t kEnemyPlagueCarrier = 4;
// The bare-hands row of TbWeapon; it need not be an item.
inline constexpr std::int32_t kBareHandsWeapon = 160042;

// What a weapon class reads: the skill property and the TbGlobal rows of its base, quality and
// skill factors (0: no skill factor, the factor is 0).
struct WeaponClassRows {
  std::int32_t skillProperty;
  std::int32_t baseFactorRow;
  std::int32_t qualityFactorRow;
  std::int32_t skillFactorRow;
};

constexpr WeaponClassRows WeaponClassOf(WeaponType type) {
  switch (type) {
    case WeaponType::RuiQi: return {10010, 1, 2, 3};
    case WeaponType::DunQi: return {10009, 4, 5, 6};
    case WeaponType::Qiang: return {10011, 7, 8, 10};
    case WeaponType::None: break;
  }
  return {10012, 13, 24, 0};
}

// Classes 1 and 2 are thrown and lost when used on an enemy still at a distance.
constexpr bool IsThrownAtDistance(WeaponType type) { return type == WeaponType::RuiQi || type == WeaponType::DunQi; }

}  // namespace cfg::ids
