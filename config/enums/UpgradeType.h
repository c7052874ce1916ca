#pragma once
// Effect of a permanent upgrade (field Type of UpgradeSetting).
#include <cstdint>

#include "core/NamedEnum.h"

namespace cfg {

#define RUINCITY_UPGRADE_TYPES(X)                                                       \
  X(None, 0)                                                                            \
  X(ProLimitAdd, 1)           /* Param2: property id; added to its limit */             \
  X(XingDongLiUltraRevive, 2) /* extra daily action points */                           \
  X(UseItemUltraAddPro, 3)    /* Param2: property id; added to positive eating gains */ \
  X(BaoXiangUltraAdd, 4)      /* extra chest picks */                                   \
  X(SellItemUltraAdd, 5)      /* added to the unit sell price */                        \
  X(BuyItemUltraDe, 6)        /* taken off the unit buy price */                        \
  X(ResultUltraLunHuiBi, 7)   /* added to the run-end rebirth-coin base */              \
  X(WorkMoneyAdd, 8)                                                                    \
  X(NaiJiu, 9)                                                                          \
  X(WorkSpeed, 10)                                                                      \
  X(WeaponDamage, 11) /* Param2: weapon type; percent added to its damage multiplier */ \
  /* end */

RUINCITY_NAMED_ENUM(UpgradeType, std::int32_t, RUINCITY_UPGRADE_TYPES)

}  // namespace cfg
