#include "world/NPCManager.h"

#include <algorithm>

#include "activities/ActivityManager.h"
#include "config/enums/ActivityIdType.h"
#include "config/enums/NPCIDType.h"
#include "config/enums/ResultLevelType.h"
#include "config/readers/CfgCells.h"
#include "config/readers/NpcCells.h"
#include "core/EventCenter.h"
#include "core/RandomManager.h"
#include "engine/Log.h"
#include "run/SingleGameManager.h"
#include "state/EconomyCells.h"

namespace world {

void NPCManager::Init() {
  CommonInstance::Init();
  CacheAccount();
}

bool NPCManager::CheckIfHaveBeiDong(state::NPCHaoGanBeiDongType type) const {
  const state::SingleGameData* run = Run();
  if (!run) return false;
  return std::find(run->npcBeiDongList.begin(), run->npcBeiDongList.end(), type) != run->npcBeiDongList.end();
}

void NPCManager::CheckNPCLongStory() {
  if (!Run()) return;
  engine::log::Debug("NPCManager.CheckNPCLongStory: day {}, no long story is due", Run()->day);
}

state::Ptr<state::NPCData> NPCManager::FindNPCData(int32_t settingId) const {
  const state::SingleGameData* run = Run();
  if (!run) return nullptr;
  for (const auto& npc : run->npcList)
    if (npc && npc->settingId == settingId) return npc;
  return nullptr;
}

void NPCManager::OnStartNewDay() {
  state::SingleGameData* run = Run();
  if (!run) return;
  const bool templeOpen = activities::ActivityManager::Instance().CheckIfHaveActivity(
                              static_cast<int32_t>(cfg::ActivityIdType::ZengFuSi)) != nullptr;
  for (const auto& npc : run->npcList) {
    if (!npc) continue;
    const cfg::NPCSetting* row = npc->setting.Row();
    if (!row && Tables()) row = Tables()->TbNPC().GetOrDefault(npc->settingId);
    npc->todayUseNum = 0;
    if (npc->disappearAtDay > 0 && npc->disappearAtDay == run->day) npc->disappeard = true;
    if (npc->tomorrowDisappeard) {
      npc->disappeard = true;
      npc->hide = true;
    } else if (npc->disappeard) {
      npc->hide = true;
    } else if (!row || row->ShowRate <= 0) {
      npc->hide = false;
    } else {
      npc->hide = core::RandomManager::Next(0, 100) >= row->ShowRate;
    }
    if (row && row->Abandon) npc->hide = true;
    const auto id = static_cast<cfg::NPCIDType>(npc->settingId);
    if (id == cfg::NPCIDType::DaMa) {
      auto addOnce = [&npc](const state::Text& line) {
        auto& list = npc->autoShowDialogList;
        if (std::find(list.begin(), list.end(), line) == list.end()) list.push_back(line);
      };
      if (row)
        for (const std::string& line : cfg::readers::ReadTextList(row->Param1)) addOnce(state::Text(line));
      for (const auto& line : npc->readyToInsertTomorrowList) addOnce(line);
      npc->readyToInsertTomorrowList.clear();
    }
    if (id == cfg::NPCIDType::AoTian) npc->yingYe = core::RandomManager::Next(0, 100) >= 50;
    if (id == cfg::NPCIDType::ZengFuSi) npc->yingYe = templeOpen;
    if (npc->remainDay > 0) npc->remainDay -= 1;
    if (row && row->Type == static_cast<int32_t>(state::NPCType::BaoXiang)) {
      npc->remainBrushDay -= 1;
      if (npc->remainBrushDay <= 0) {
        npc->remainNum = 1;
        auto days = state::cells::Read(cfg::readers::ReadChestRefillDays(*row), "TbNPC", row->Id)
                        .value_or(cfg::readers::IntRange{});
        npc->remainBrushDay = core::RandomManager::Next(days.min, days.max + 1);
      }
    }
  }
}

void NPCManager::AppearNPC(int32_t settingId) {
  auto npc = FindNPCData(settingId);
  if (!npc) {
    engine::log::Error("AppearNPC: the run has no NPC {}", settingId);
    return;
  }
  npc->hide = false;
  core::EventCenter::Broadcast(core::TheEventType::OnShowNPC, {core::BoxedValue(npc)});
}

void NPCManager::OnNPCResult(const state::Ptr<state::NPCData>& /*npc*/, state::ResultType result) {
  const cfg::ResultSetting* row = Tables() ? Tables()->TbResult().GetOrDefault(static_cast<int32_t>(result)) : nullptr;
  if (!row) {
    engine::log::Error("OnNPCResult: result {} has no TbResult row; the run goes on", static_cast<int32_t>(result));
    return;
  }
  if (!row->FinishGame) return;
  run::SingleGameManager::Instance().OnResult(row->ResLevel != static_cast<int32_t>(cfg::ResultLevelType::Bad), result);
}

}  // namespace world
