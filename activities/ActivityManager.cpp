/*
 * Maintains the run's activityList and answers questions about it. AddActivity builds a record
 * from its TbActivity row, appends it and sets off the effects tied to certain ids, while the
 * lookups scan the list from the front and skip null entries. The list belongs to the run, so each
 * method that uses it asks Run() again and treats a missing run as nothing to do.
 */
#include "activities/ActivityManager.h"

#include "config/enums/ActivityIdType.h"
#include "config/enums/ActivityType.h"
#include "config/enums/NPCIDType.h"
#include "config/readers/CfgCells.h"
#include "core/EventCenter.h"
#include "engine/Log.h"
#include "state/EconomyCells.h"
#include "state/ShopManager.h"
#include "world/NPCManager.h"

namespace activities {

void ActivityManager::Init() {
  CommonInstance::Init();
  CacheAccount();
}

void ActivityManager::AddActivity(int32_t id) {
  state::SingleGameData* run = Run();
  if (!run) return;
  const cfg::ActivitySetting* row = Tables() ? Tables()->TbActivity().GetOrDefault(id) : nullptr;
  if (!row) {
    engine::log::Error("AddActivity: no TbActivity row {}", id);
    return;
  }
  auto activity = state::Make<state::ActivityData>();
  activity->id = id;
  activity->setting.Set(*row);
  activity->remainDay = row->RemainDay;
  if (row->Type == static_cast<int32_t>(cfg::ActivityType::Match)) {
    auto match = state::Make<state::MatchData>();
    match->needPro = state::Make<state::PropertyData>();
    // For a contest, Param2 names the property required and Param1 the days left; a cell that
    // gives no value leaves 0 through value_or.
    match->needPro->id = state::cells::Read(cfg::readers::ReadInt(row->Param2), "TbActivity", id).value_or(0);
    // The amount required rises with the run day: on day 5 it is 5 * 80 + 400 = 800.
    match->needPro->num = int64_t{run->day} * 80 + 400;
    match->baoMingMoney = 100;
    match->remainDay = state::cells::Read(cfg::readers::ReadInt(row->Param1), "TbActivity", id).value_or(0);
    activity->matchData = match;
  }
  using A = cfg::ActivityIdType;
  if (id == static_cast<int32_t>(A::WaiMai))
    world::NPCManager::Instance().AppearNPC(static_cast<int32_t>(cfg::NPCIDType::JiGe));
  // The flag is set only when the lookup finds the NPC; the activity is listed either way.
  if (id == static_cast<int32_t>(A::ZengFuSi))
    if (auto temple = world::NPCManager::Instance().FindNPCData(static_cast<int32_t>(cfg::NPCIDType::ZengFuSi)))
      temple->yingYe = true;
  run->activityList.push_back(activity);
  auto& shops = state::ShopManager::Instance();
  if (id == static_cast<int32_t>(A::SellDiscount)) shops.BrushShop();
  if (id == static_cast<int32_t>(A::ShopDiscount)) {
    shops.BrushShop();
    shops.BrushDuYaShop();
  }
}

state::Ptr<state::ActivityData> ActivityManager::CheckIfHaveActivity(int32_t id) const {
  const state::SingleGameData* run = Run();
  if (!run) return nullptr;
  for (const auto& activity : run->activityList)
    if (activity && activity->id == id) return activity;
  return nullptr;
}

state::Ptr<state::ActivityData> ActivityManager::CheckIfExistTypeActivity(int32_t type) const {
  const state::SingleGameData* run = Run();
  if (!run) return nullptr;
  for (const auto& activity : run->activityList) {
    if (!activity) continue;
    const cfg::ActivitySetting* row = activity->setting.Row();
    // The record's own row comes first and the table is asked by id only when that is empty. An
    // entry with neither is passed over, since its type can't be known.
    if (!row && Tables()) row = Tables()->TbActivity().GetOrDefault(activity->id);
    if (row && row->Type == type) return activity;
  }
  return nullptr;
}

bool ActivityManager::IfActivityChecked() const {
  const state::SingleGameData* run = Run();
  if (!run) return true;
  for (const auto& activity : run->activityList)
    if (activity && !activity->isChecked) return false;
  return true;
}

void ActivityManager::GenerateDailyActivity() {
  const state::SingleGameData* run = Run();
  if (!run) return;
  if (run->day > 2) engine::log::Debug("ActivityManager.GenerateDailyActivity: day {}, nothing drawn yet", run->day);
  // Sent on the first two days as well, since only a missing run leaves early.
  core::EventCenter::Broadcast(core::TheEventType::RefreshActivityShow);
}

}  // namespace activities
