#include "run/TaskManager.h"

#include "config/readers/CfgCells.h"
#include "core/EventCenter.h"

namespace run {

namespace {
bool AddsNumber(cfg::TaskType t) {
  using T = cfg::TaskType;
  return t == T::SellItemNum || t == T::ZhuanQianGaoShou || t == T::CaiYuanGunGun || t == T::ShiHuangZhe;
}
bool CountsPerId(cfg::TaskType t) {
  using T = cfg::TaskType;
  return t == T::CookCaiPuNum || t == T::BuyCertainItemNum || t == T::JiaoJiHua || t == T::SheNiu;
}
int32_t SaturatingAdd(int32_t a, int64_t b) {
  int64_t sum = int64_t(a) + b;
  if (sum > INT32_MAX) return INT32_MAX;
  if (sum < INT32_MIN) return INT32_MIN;
  return int32_t(sum);
}
}  // namespace

void TaskManager::Init() {
  CommonInstance::Init();
  CacheAccount();
}

void TaskManager::GetAchievement(cfg::TaskType type, const std::string& param) {
  if (!gameInfo) return;
  auto& dic = gameInfo->achievementDic;
  if (!dic.contains(type)) {
    auto entry = state::Make<state::SingleAchievementData>();
    entry->type = type;
    dic.emplace(type, entry);
  }
  auto& entry = dic[type];
  const int32_t t = static_cast<int32_t>(type);
  if (entry && t >= 1 && t <= 25) {
    if (AddsNumber(type)) {
      auto n = cfg::readers::ReadLong(param);
      entry->intParam = SaturatingAdd(entry->intParam, n ? *n : 0);
    } else if (CountsPerId(type)) {
      auto pair = cfg::readers::ReadIntPair(param);
      if (pair) entry->idNumDic[pair->min] = SaturatingAdd(entry->idNumDic[pair->min], 1);
    } else {
      entry->intParam = SaturatingAdd(entry->intParam, 1);
    }
  }
  core::EventCenter::Broadcast(core::TheEventType::GetAchievement);
}

int32_t TaskManager::Counter(cfg::TaskType type) const {
  if (!gameInfo || !gameInfo->achievementDic.contains(type)) return 0;
  const auto& entry = gameInfo->achievementDic[type];
  return entry ? entry->intParam : 0;
}

int32_t TaskManager::IdCounter(cfg::TaskType type, int32_t id) const {
  if (!gameInfo || !gameInfo->achievementDic.contains(type)) return 0;
  const auto& entry = gameInfo->achievementDic[type];
  if (!entry || !entry->idNumDic.contains(id)) return 0;
  return entry->idNumDic[id];
}

}  // namespace run
