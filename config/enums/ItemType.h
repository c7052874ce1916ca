#pragma once
// Kind of an item (field Type of ItemSetting).
#include <cstdint>

namespace cfg {

enum class ItemType : std::int32_t {
  None = 0,
  Money = 1,
  Rubbish = 2,
  Food = 3,
  RMB = 4,
  LunHuiBi = 5,
  Medicine = 6,
  FanHe = 7,
  ZhongZi = 8,
  AddPro = 9,
  Fish = 10,
  BaoXianXiang = 11,
  CaiPu = 12,
  SmallGameItem = 13,
  TaskItem = 14,
  FeiLiao = 15,
  Weapon = 16,
  Souvenir = 17,
  YuEr = 18,
  YuGan = 19,
  // 20 has no member.
  MingSheng = 21,
};

// Member name, or nullptr for a value without a member.
const char* EnumName(ItemType value);

}  // namespace cfg
