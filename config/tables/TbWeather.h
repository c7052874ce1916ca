#pragma once
// The table TbWeather: rows of WeatherSetting from the file "tbweather".
#include "config/Table.h"
#include "config/rows/WeatherSetting.h"

namespace cfg {

class TbWeather final : public ::cfg::Table<WeatherSetting> {
 public:
  static constexpr const char* kFileName = "tbweather";
  static constexpr const char* kRegistrationName = "TbWeather";
  TbWeather() : Table("TbWeather") {}
  explicit TbWeather(const ::cfg::JsonNode& root) : Table("TbWeather", root) {}
};

}  // namespace cfg
