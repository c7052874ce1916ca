/*
 * Chooses the run's weather and keeps a pointer to its TbWeather row. SetNewWeather writes the
 * type into SingleGameData, caches the matching row and logs that row's Record; Init finds the row
 * again from the stored type. WeatherRecord and WeatherName read the cached row and give an empty
 * string without one, while WeatherDes looks up whichever type it is passed.
 */
#include "state/WeatherManager.h"

#include <algorithm>

#include "config/DataTable.h"
#include "config/enums/TalentIDType.h"
#include "core/CommonUtil.h"
#include "engine/Log.h"
#include "run/TalentManager.h"
#include "state/RecordManager.h"
#include "state/RoleManager.h"

namespace state {

namespace {
const cfg::WeatherSetting* FindWeatherRow(WeatherType weather) {
  if (!cfg::DataTable::table) return nullptr;
  const auto* row = cfg::DataTable::table->TbWeather().GetOrDefault(static_cast<int32_t>(weather));
  if (!row) engine::log::Error("weather {} has no TbWeather row", static_cast<int32_t>(weather));
  return row;
}
}  // namespace

void WeatherManager::Init() {
  CommonInstance::Init();
  CacheAccount();
  // Cleared first, so that running Init again for an account without weather does not keep the
  // earlier row.
  curWeatherSetting = nullptr;
  if (gameInfo && gameInfo->singleGameData && gameInfo->singleGameData->weather != WeatherType::None)
    curWeatherSetting = FindWeatherRow(gameInfo->singleGameData->weather);
}

void WeatherManager::SetNewWeather() {
  if (!gameInfo || !gameInfo->singleGameData || !cfg::DataTable::table) return;
  auto& run = *gameInfo->singleGameData;
  const auto& rows = cfg::DataTable::table->TbWeather().DataList();
  WeatherType weather = WeatherType::None;
  if (!rows.empty()) {
    std::vector<int32_t> weights;
    for (const auto* row : rows) weights.push_back(row->Rate);
    int index = core::CommonUtil::GetIndexByWeight(weights);
    weather = static_cast<WeatherType>(rows[static_cast<std::size_t>(index)]->Id);
  }
  constexpr auto cloudy = static_cast<int32_t>(cfg::TalentIDType::TianQiYuBao);
  if (run::TalentManager::Instance().CheckIfHaveTalent(cloudy)) {
    run::TalentManager::Instance().OnTalentFunction(cloudy);
    weather = WeatherType::DuoYun;
  }
  // Comes after the talent and the draw, so up to day 4 it decides the result whatever they gave.
  if (run.day <= 4) weather = WeatherType::DuoYun;
  run.weather = weather;
  // Tests the final weather, so a drawn DaWu that was replaced above lowers nothing. Exposure
  // stops at 0: 80 becomes 30, and 30 becomes 0.
  if (weather == WeatherType::DaWu) {
    for (const auto& pos : run.posList)
      if (pos) pos->baoLuZhi = std::max(0, pos->baoLuZhi - 50);
  }
  curWeatherSetting = FindWeatherRow(weather);
  if (curWeatherSetting) RecordManager::Instance().AddRecord(curWeatherSetting->Record);
}

std::string WeatherManager::WeatherRecord() const {
  return curWeatherSetting ? curWeatherSetting->Record : std::string();
}

std::string WeatherManager::WeatherName() const { return curWeatherSetting ? curWeatherSetting->Name : std::string(); }

std::string WeatherManager::WeatherDes(WeatherType weather) const {
  const auto* row = FindWeatherRow(weather);
  return row ? row->Des : std::string();
}

}  // namespace state
