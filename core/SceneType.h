#pragma once
// The scenes and map locations; the values are the ids of the scene table's rows.
#include <cstdint>
#include <string_view>

namespace core {

enum class SceneType : int32_t {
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

// The member's name ("Home"); "" for a value that names no member.
std::string_view SceneTypeName(SceneType type);

}  // namespace core
