#include "activities/FarmManager.h"

#include <algorithm>

#include "config/readers/CfgCells.h"
#include "core/EventCenter.h"
#include "core/Rounding.h"
#include "services/LimitADManager.h"
#include "state/EconomyCells.h"

namespace activities {

void FarmManager::Init() {
  CommonInstance::Init();
  CacheAccount();
}

void FarmManager::OnAddShengZhangDu(const state::Ptr<state::Plant>& plant, int32_t num) {
  if (!plant) return;
  const int64_t grown = int64_t(plant->curShengZhangDu) + num;
  plant->curShengZhangDu = int32_t(std::min<int64_t>(grown, plant->TotalShengZhangDu()));
  core::EventCenter::Broadcast(core::TheEventType::AddShengZhangDu, {core::BoxedValue(plant)});
}

std::vector<int32_t> FarmManager::ZhouQi(std::string_view baseZhouQi, int32_t rowId) {
  std::vector<int32_t> phases = state::cells::ReadList(cfg::readers::ReadIntList(baseZhouQi), "TbPlant", rowId);
  const bool perk = services::LimitADManager::HavePerk(services::LimitADManager::limitAD_shengZhangDu);
  for (int32_t& a : phases) {
    a = core::Rounding::ToInt32(3.0 * double(a));
    if (perk) a = core::Rounding::ToInt32(double(a) / 1.5);
  }
  return phases;
}

}  // namespace activities
