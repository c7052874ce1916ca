/*
 * Lists the item kinds once in a macro and builds the ItemType enum from that list.
 */
#pragma once
// Kind of an item (field Type of ItemSetting).
#include <cstdint>

#include "core/NamedEnum.h"

namespace cfg {

// X receives a name and its number for each entry. Each line but the last needs its trailing
// backslash, and remarks inside must be block comments, since a line comment would swallow the
// lines joined after it.
#define RUINCITY_ITEM_TYPES(X) \
  X(None, 0)                   \
  X(Money, 1)                  \
  X(Rubbish, 2)                \
  X(Food, 3)                   \
  X(RMB, 4)                    \
  X(LunHuiBi, 5)               \
  X(Medicine, 6)               \
  X(FanHe, 7)                  \
  X(ZhongZi, 8)                \
  X(AddPro, 9)                 \
  X(Fish, 10)                  \
  X(BaoXianXiang, 11)          \
  X(CaiPu, 12)                 \
  X(SmallGameItem, 13)         \
  X(TaskItem, 14)              \
  X(FeiLiao, 15)               \
  X(Weapon, 16)                \
  X(Souvenir, 17)              \
  X(YuEr, 18)                  \
  X(YuGan, 19)                 \
  /* 20 has no member. */      \
  X(MingSheng, 21)             \
  /* end */

RUINCITY_NAMED_ENUM(ItemType, std::int32_t, RUINCITY_ITEM_TYPES)

}  // namespace cfg
