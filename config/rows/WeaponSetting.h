#pragma once
// Row of TbWeapon: the fight values of one weapon.
#include "config/Row.h"

namespace cfg {

// Field list: F(type, field, JSON key), in declared order.
#define CFG_FIELDS_WeaponSetting(F)      \
  F(Int, Id, "id")                       \
  F(String, Name, "name")                \
  F(String, Icon, "icon")                \
  F(Int, Rarity, "rarity")               \
  F(Int, WeaponType, "weaponType")       \
  F(Int, SmallType, "smallType")         \
  F(String, Des, "des")                  \
  F(String, Damage, "damage")            \
  F(Float, HitRate, "hitRate")           \
  F(Float, NaiJiu, "naiJiu")             \
  F(Float, NaiJiuPerHit, "naiJiuPerHit") \
  /* end */

CFG_ROW(WeaponSetting, "WeaponSetting")

}  // namespace cfg
