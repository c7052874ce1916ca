#include "world/NPCManager.h"

#include <algorithm>

#include "activities/ActivityManager.h"
#include "config/enums/ActivityIdType.h"
#include "config/enums/NPCIDType.h"
#include "engine/Log.h"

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

void NPCManager::OnStartNewDay() {
  state::SingleGameData* run = Run();
  if (!run) return;
  for (const auto& npc : run->npcList)
    if (npc) npc->todayUseNum = 0;
  if (auto temple = FindNPCData(int32_t(cfg::NPCIDType::ZengFuSi)))
    temple->yingYe =
        activities::ActivityManager::Instance().CheckIfHaveActivity(int32_t(cfg::ActivityIdType::ZengFuSi)) != nullptr;
}

state::Ptr<state::NPCData> NPCManager::FindNPCData(int32_t settingId) const {
  const state::SingleGameData* run = Run();
  if (!run) return nullptr;
  for (const auto& npc : run->npcList)
    if (npc && npc->settingId == settingId) return npc;
  return nullptr;
}

}  // namespace world
