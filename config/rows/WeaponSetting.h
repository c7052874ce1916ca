#pragma once
// Row of TbWeapon: the fight values of one weapon.
#include "config/Row.h"

namespace cfg {

// Field list: F(type, field, JSON key), in declared order (types and marks: config/Row.h).
#define CFG_FIELDS_WeaponSetting(F)      \
  F(Int, Id, "id")                       \
  F(Text, Name, "name")                  \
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
