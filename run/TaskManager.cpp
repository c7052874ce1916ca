/*
 * Counts reported events in the account's achievementDic and records the tasks whose need is met
 * in accomplishedTaskList. A report enters through GetAchievement, which updates one entry and
 * then has CheckIfAccomplishedTask compare FindAchievementNum with FindTaskNeedNum for the tasks
 * of that type. The tutorial is the same table filtered by XinShou, with its progress read from
 * the same done list. Counters and done list live in gameInfo; while it is null, reports are
 * dropped and the counter queries answer 0.
 */
#include "run/TaskManager.h"

#include <algorithm>

#include "activities/ActivityManager.h"
#include "config/ids/TaskIds.h"
#include "config/readers/CfgCells.h"
#include "core/EventCenter.h"
#include "run/SingleGameManager.h"
#include "state/EconomyCells.h"
#include "ui/PanelManager.h"
#include "world/GameSceneManager.h"
#include "world/NPCManager.h"

namespace run {

namespace {
using T = cfg::TaskType;

// For these types the report's text is the amount. The sum lands in intParam, which
// FindAchievementNum reads back through Counter.
bool AddsNumber(T t) {
  return t == T::SellItemNum || t == T::ZhuanQianGaoShou || t == T::CaiYuanGunGun || t == T::ShiHuangZhe;
}
// These types fill idNumDic and leave intParam alone, so each of them needs its own branch in
// FindAchievementNum; without one the task would be tested against a counter that is not raised
// here.
bool CountsPerId(T t) {
  return t == T::CookCaiPuNum || t == T::BuyCertainItemNum || t == T::JiaoJiHua || t == T::SheNiu;
}
bool Counts(int32_t t) { return t >= cfg::ids::kFirstTaskType && t <= cfg::ids::kLastTaskType; }
// The sum is taken in 64 bits so that it cannot wrap first: 2147483647 plus 1 becomes 2147483648
// and is cut back to 2147483647.
int32_t SaturatingAdd(int32_t a, int64_t b) {
  int64_t sum = int64_t(a) + b;
  if (sum > INT32_MAX) return INT32_MAX;
  if (sum < INT32_MIN) return INT32_MIN;
  return int32_t(sum);
}

// Param read whole as a number; a cell that does not read is reported once and counts 0.
int32_t ParamInt(const cfg::TaskSetting& task) {
  return state::cells::Read(cfg::readers::ReadInt(task.Param), "TbTask", task.Id).value_or(0);
}
// The first or second number of "a|b"; a missing number is reported once and counts 0.
int32_t ParamAt(const cfg::TaskSetting& task, std::size_t index) {
  // For "5|3", index 0 gives 5 and index 1 gives 3.
  auto numbers = state::cells::ReadList(cfg::readers::ReadIntList(task.Param), "TbTask", task.Id);
  if (index < numbers.size()) return numbers[index];
  state::cells::ReportBadRowOnce("TbTask", task.Id,
                                 "param has no number " + std::to_string(index + 1) + "; it counts 0");
  return 0;
}
}  // namespace

void TaskManager::Init() {
  CommonInstance::Init();
  CacheAccount();
}

void TaskManager::GetAchievement(cfg::TaskType type, const std::string& param) {
  if (!gameInfo) return;
  auto& dic = gameInfo->achievementDic;
  // The entry is made before the range test below, so a type outside the counted range gets an
  // entry too, with its counters untouched.
  if (!dic.contains(type)) {
    auto entry = state::Make<state::SingleAchievementData>();
    entry->type = type;
    dic.emplace(type, entry);
  }
  auto& entry = dic[type];
  if (entry && Counts(static_cast<int32_t>(type))) {
    if (AddsNumber(type)) {
      // A text that is no 32-bit number (a money gain past the range included) adds 0.
      auto n = cfg::readers::ReadInt(param);
      entry->intParam = SaturatingAdd(entry->intParam, n ? *n : 0);
    } else if (CountsPerId(type)) {
      // Only the first number matters here: "12|3" raises the count of id 12 by 1, not by 3. A
      // text that is no pair counts nothing, but the check and the broadcast below still run.
      auto pair = cfg::readers::ReadIntPair(param);
      if (pair) entry->idNumDic[pair->min] = SaturatingAdd(entry->idNumDic[pair->min], 1);
    } else {
      entry->intParam = SaturatingAdd(entry->intParam, 1);
    }
  }
  // Checked before the broadcast, so that listeners of GetAchievement already find the newly
  // accomplished tasks in the list.
  CheckIfAccomplishedTask(type);
  core::EventCenter::Broadcast(core::TheEventType::GetAchievement);
}

void TaskManager::CheckIfAccomplishedTask(cfg::TaskType type) {
  if (!gameInfo || !Tables() || !Counts(static_cast<int32_t>(type))) return;
  for (const auto* task : cfg::DataTable::FindTypeTaskSettingList(type)) {
    if (FindAchievementNum(*task) < FindTaskNeedNum(*task)) continue;
    auto& done = gameInfo->accomplishedTaskList;
    // The search keeps each id in the list once and limits the tutorial check and the unlocks to
    // the first time.
    if (std::find(done.begin(), done.end(), task->Id) == done.end()) {
      done.push_back(task->Id);
      // The id must already be in the list here, because this call looks it up there; in the other
      // order the last tutorial task would not complete the chain.
      CheckIfFinishAllXinShouTask();
      if (task->Id == cfg::ids::kTaskUnlockXinDongFang)
        world::GameSceneManager::Instance().UnlockPos(world::GameSceneManager::SceneType::XinDongFang);
      if (task->Id == cfg::ids::kTaskUnlockZengFuSi)
        world::GameSceneManager::Instance().UnlockPos(world::GameSceneManager::SceneType::ZengFuSi);
    }
    // Cleared before the broadcast, so a listener that sets a next task does not have it wiped
    // afterwards. The event carries the local pointer, which the clearing leaves alone.
    if (curTaskSetting && curTaskSetting->Id == task->Id) {
      curTaskSetting = nullptr;
      core::EventCenter::Broadcast(core::TheEventType::AccomplishTask, {core::BoxedValue(task)});
    }
    core::EventCenter::Broadcast(core::TheEventType::AccomplishSteamAchievement,
                                 {core::BoxedValue(static_cast<cfg::TaskType>(task->Type))});
  }
}

// Checks every task of this task's type, not this row alone.
void TaskManager::CheckIfAccomplishedTask(const cfg::TaskSetting& task) {
  CheckIfAccomplishedTask(static_cast<cfg::TaskType>(task.Type));
}

int32_t TaskManager::FindAchievementNum(const cfg::TaskSetting& task) const {
  const auto type = static_cast<T>(task.Type);
  if (!Counts(task.Type)) return 0;
  // Have and need are both fixed at 1 for this type, so its tasks are met at their first check.
  if (type == T::CaiGouKuang) return 1;
  if (type == T::CookCaiPuNum || type == T::BuyCertainItemNum) return IdCounter(type, ParamAt(task, 0));
  // The number of different ids counts, not their reports: id 7 twice and id 9 once make 2.
  if (type == T::JiaoJiHua || type == T::SheNiu) {
    if (!gameInfo || !gameInfo->achievementDic.contains(type)) return 0;
    const auto& entry = gameInfo->achievementDic[type];
    return entry ? static_cast<int32_t>(entry->idNumDic.size()) : 0;
  }
  return Counter(type);
}

// Must branch in step with FindAchievementNum, as the two results are compared directly.
// BuyCertainItemNum with "5|3" needs three counts of id 5, while CookCaiPuNum needs a single count
// of its id.
int32_t TaskManager::FindTaskNeedNum(const cfg::TaskSetting& task) const {
  const auto type = static_cast<T>(task.Type);
  if (!Counts(task.Type)) return 0;
  if (type == T::CookCaiPuNum || type == T::CaiGouKuang) return 1;
  if (type == T::BuyCertainItemNum) return ParamAt(task, 1);
  return ParamInt(task);
}

std::vector<const cfg::TaskSetting*> TaskManager::FindXinShouTaskSettingList() const {
  std::vector<const cfg::TaskSetting*> out;
  if (!Tables()) return out;
  for (const auto* task : Tables()->TbTask().DataList())
    if (task->XinShou) out.push_back(task);
  return out;
}

void TaskManager::GenerateNextTask() {
  if (!gameInfo) return;
  const cfg::TaskSetting* pick = nullptr;
  // Table order decides the order of the tutorial, so moving rows changes which task comes next.
  for (const auto* task : FindXinShouTaskSettingList()) {
    if (!CheckIfAccomplishedIdTask(task->Id)) {
      pick = task;
      break;
    }
  }
  if (!pick) return;
  // Set before the broadcast, so that listeners of GenerateTask read the new task.
  curTaskSetting = pick;
  core::EventCenter::Broadcast(core::TheEventType::GenerateTask);
  // This may clear curTaskSetting again when the need is already met, which is why the lines below
  // work on pick.
  CheckIfAccomplishedTask(*pick);
  auto& activities = activities::ActivityManager::Instance();
  if (pick->AccomplishAppearActivityNextDay > 0 &&
      !activities.CheckIfHaveActivity(pick->AccomplishAppearActivityNextDay))
    activities.AddActivity(pick->AccomplishAppearActivityNextDay);
  if (pick->AccomplishNPCAppear > 0) world::NPCManager::Instance().AppearNPC(pick->AccomplishNPCAppear);
}

void TaskManager::CheckIfFinishAllXinShouTask() {
  const state::SingleGameData* run = Run();
  if (!run || !run->xinShou) return;
  const auto chain = FindXinShouTaskSettingList();
  // With no tutorial rows the loop below would find nothing undone and the hint would open at
  // once.
  if (chain.empty()) return;
  for (const auto* task : chain)
    if (!CheckIfAccomplishedIdTask(task->Id)) return;
  ui::PanelManager::Instance().OpenOnlyOkHint(kTutorialDoneHint, [] { SingleGameManager::Instance().GoToStory(); });
}

bool TaskManager::CheckIfAccomplishedIdTask(int32_t taskId) const {
  if (!gameInfo) return false;
  const auto& done = gameInfo->accomplishedTaskList;
  return std::find(done.begin(), done.end(), taskId) != done.end();
}

int32_t TaskManager::Counter(cfg::TaskType type) const {
  // Testing for the key first keeps a query from asking the dictionary for a missing entry.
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
