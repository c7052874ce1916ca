#pragma once
// Ids of the home buildings (rows of TbBuilding).
#include <cstdint>

namespace cfg {

enum class BuildingIdType : std::int32_t {
  JinShuGongZuoTai = 10001,
  HuoLu = 10002,
  ZaoTai = 10003,
  XianJing = 10004,
  GongZuoTai = 10005,  // the base building every run owns
  JianShenQu = 10006,
  MuTouRen = 10007,
  Bed = 10008,
  ZhiYaoTai = 10009,
};

}  // namespace cfg
