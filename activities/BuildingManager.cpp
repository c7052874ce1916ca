/*
 * Gives the run its base building and reports at the day end how many buildings it has.
 */
#include "activities/BuildingManager.h"

#include "config/enums/BuildingIdType.h"
#include "engine/Log.h"

namespace activities {

void BuildingManager::Init() {
  CommonInstance::Init();
  CacheAccount();
}

void BuildingManager::InitUnlockBuilding() {
  state::SingleGameData* run = Run();
  if (!run || !Tables()) return;
  constexpr auto kBase = static_cast<int32_t>(cfg::BuildingIdType::GongZuoTai);
  // Looking for the id first makes repeated calls harmless: a second call finds the building and
  // adds nothing.
  for (const auto& building : run->myBuildingDataList)
    if (building && building->id == kBase) return;
  const auto* row = Tables()->TbBuilding().GetOrDefault(kBase);
  // A return here leaves the list as it was, so a later call can still add the building.
  if (!row) return;
  auto building = state::Make<state::BuildingData>();
  building->id = kBase;
  building->setting.Set(*row);
  run->myBuildingDataList.push_back(building);
}

void BuildingManager::OnStartNewDay() {
  const state::SingleGameData* run = Run();
  if (!run || run->myBuildingDataList.empty()) return;
  engine::log::Debug("BuildingManager.OnStartNewDay: {} buildings, the building days do not count down yet",
                     run->myBuildingDataList.size());
}

}  // namespace activities
