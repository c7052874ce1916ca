#pragma once
// Scene ids, the ids of TbScene rows: the screens and the map locations.
#include <cstdint>

namespace cfg {

enum class SceneType : std::int32_t {
  None = 0,
  Main = 1,  // title screen
  Home = 2,
  CeShiDaJie = 3,
  Farm = 4,
  Fishing = 5,
  XinDongFang = 6,
  ZengFuSi = 7,
  ZaiMinQu = 8,
  JianYu = 9,
  HongZhaQu = 10,
  JunYing = 11,
  HouShan = 12,
  HuoCheZhan = 13,
  ChooseTalent = 14,  // talent choice before a run
};

}  // namespace cfg
