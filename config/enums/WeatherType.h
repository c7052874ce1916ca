#pragma once
// Weather ids, the ids of TbWeather rows.
#include <cstdint>

namespace cfg {

enum class WeatherType : std::int32_t {
  None = 0,
  DongYu = 1,
  ShuangJiang = 2,
  DuoYun = 3,  // every run's weather up to day 4, and with talent 10044
  XiaoXue = 4,
  BaoXue = 5,
  DaWu = 6,  // fog
  ChaoShi = 7,
  QingLang = 8,
  DaFeng = 9,
  Mai = 10,
  TaiFeng = 11,
  End = 12,
};

}  // namespace cfg
