/*
 * Sets up the run's farm plots, applies growth to crops and works out how long their phases last.
 */
#include "activities/FarmManager.h"

#include <algorithm>

#include "config/readers/CfgCells.h"
#include "config/readers/GlobalParam.h"
#include "core/EventCenter.h"
#include "core/Rounding.h"
#include "services/LimitADManager.h"
#include "state/EconomyCells.h"

namespace activities {

void FarmManager::Init() {
  CommonInstance::Init();
  CacheAccount();
}

void FarmManager::CheckIfInitFarm() {
  state::SingleGameData* run = Run();
  if (!run) return;
  if (!run->farmData) run->farmData = state::Make<state::FarmData>();
  auto& plots = run->farmData->farmPlaceList;
  // Existing plots are left alone, so a farm already under way keeps its plots and their unlocked
  // state.
  if (!plots.empty()) return;
  constexpr auto kPlan = static_cast<int32_t>(cfg::GlobalId::FarmPlots);
  std::vector<int32_t> plan;
  if (const auto* row = Tables() ? Tables()->TbGlobal().GetOrDefault(kPlan) : nullptr)
    plan = state::cells::ReadList(cfg::readers::ReadGlobalList(*row), "TbGlobal", kPlan);
  else
    state::cells::ReportBadRowOnce("TbGlobal", kPlan, "no farm-plot row; every plot starts locked");
  // Plots below this count start open: with 4, plots 0 to 3 are unlocked and 4 to 14 locked. An
  // empty list opens none.
  const int32_t open = plan.empty() ? 0 : plan.front();
  constexpr int kPlots = 15;
  for (int i = 0; i < kPlots; ++i) {
    auto plot = state::Make<state::FarmPlaceData>();
    plot->unlocked = i < open;
    plots.push_back(plot);
  }
}

void FarmManager::OnAddShengZhangDu(const state::Ptr<state::Plant>& plant, int32_t num) {
  if (!plant) return;
  // Added in 64 bits so that a large num can't overflow before the cap. At 95 of 100, adding 10
  // gives 105, which is stored as 100.
  const int64_t grown = int64_t(plant->curShengZhangDu) + num;
  plant->curShengZhangDu = int32_t(std::min<int64_t>(grown, plant->TotalShengZhangDu()));
  core::EventCenter::Broadcast(core::TheEventType::AddShengZhangDu, {core::BoxedValue(plant)});
}

std::vector<int32_t> FarmManager::ZhouQi(std::string_view baseZhouQi, int32_t rowId) {
  std::vector<int32_t> phases = state::cells::ReadList(cfg::readers::ReadIntList(baseZhouQi), "TbPlant", rowId);
  // Asked once, so all phases of one call follow the same perk state.
  const bool perk = services::LimitADManager::HavePerk(services::LimitADManager::limitAD_shengZhangDu);
  for (int32_t& a : phases) {
    // A base of 5 becomes 15, and with the perk 15 / 1.5 = 10.
    a = core::Rounding::ToInt32(3.0 * double(a));
    if (perk) a = core::Rounding::ToInt32(double(a) / 1.5);
  }
  return phases;
}

}  // namespace activities
