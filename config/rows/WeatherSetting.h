#pragma once
// Row of TbWeather: one weather.
#include "config/Row.h"

namespace cfg {

// Field list: F(type, field, JSON key), in declared order (types and marks: config/Row.h).
#define CFG_FIELDS_WeatherSetting(F) \
  F(Int, Id, "id")                   \
  F(Text, Name, "name")              \
  F(String, Icon, "icon")            \
  F(Int, Rate, "rate")               \
  F(Int, Temperature, "temperature") \
  F(Text, Record, "record")          \
  F(Text, Des, "des")                \
  F(String, News, "news")            \
  /* end */

CFG_ROW(WeatherSetting, "WeatherSetting")

}  // namespace cfg
