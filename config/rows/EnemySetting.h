#pragma once
// Row of TbEnemy: one kind of enemy.
#include "config/Row.h"

namespace cfg {

// Field list: F(type, field, JSON key), in declared order (types and marks: config/Row.h).
#define CFG_FIELDS_EnemySetting(F)      \
  F(Int, Id, "id")                      \
  F(Text, Name, "name")                 \
  F(String, Icon, "icon")               \
  F(String, Portrait, "portrait")       \
  F(Text, Des, "des")                   \
  F(Float, Atk, "atk")                  \
  F(Float, LvAtk, "lvAtk")              \
  F(Float, LvHp, "lvHp")                \
  F(Float, LvDodge, "lvDodge")          \
  F(Float, LvDef, "lvDef")              \
  F(Float, Speed, "speed")              \
  F(Float, Hp, "hp")                    \
  F(Float, HitRateHead, "hitRate_head") \
  F(Float, DamageHead, "damage_head")   \
  F(Float, HitRateBody, "hitRate_body") \
  F(Float, DamageBody, "damage_body")   \
  F(Float, HitRateLeg, "hitRate_leg")   \
  F(Float, DamageLeg, "damage_leg")     \
  F(String, HideDec, "hideDec")         \
  /* end */

CFG_ROW(EnemySetting, "EnemySetting")

}  // namespace cfg
