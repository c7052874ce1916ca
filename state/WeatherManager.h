#pragma once
// The run's weather: drawn at run start (always DuoYun in practice: the run starts on day 0),
// stored in SingleGameData.weather; fog lowers every place's exposure once.
#include <string>

#include "config/rows/WeatherSetting.h"
#include "core/CommonInstance.h"
#include "state/AccountHolder.h"

namespace state {

class WeatherManager : public core::CommonInstance<WeatherManager>, public AccountHolder {
  friend class core::CommonInstance<WeatherManager>;
  WeatherManager() = default;

 public:
  // Caches the account; a loaded run gets its weather row back.
  void Init() override;
  // Run start: draws the weather by the rows' Rate, applies talent 10044 and the first days'
  // rule, lowers exposure in fog, and writes the weather's log line.
  void SetNewWeather();
  std::string WeatherRecord() const;
  std::string WeatherName() const;
  std::string WeatherDes(WeatherType weather) const;

  const cfg::WeatherSetting* curWeatherSetting = nullptr;
};

}  // namespace state
