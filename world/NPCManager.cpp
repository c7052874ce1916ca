#include "world/NPCManager.h"

#include <algorithm>
#include <set>

#include "activities/ActivityManager.h"
#include "child/StudyManager.h"
#include "config/enums/ActivityIdType.h"
#include "config/enums/Gender.h"
#include "config/enums/NPCIDType.h"
#include "config/enums/NPCType.h"
#include "config/enums/ResultLevelType.h"
#include "config/enums/TalentIDType.h"
#include "config/readers/CfgCells.h"
#include "config/readers/NpcCells.h"
#include "core/EventCenter.h"
#include "core/LanguageUtil.h"
#include "core/RandomManager.h"
#include "core/Rounding.h"
#include "engine/Log.h"
#include "run/SingleGameManager.h"
#include "run/TalentManager.h"
#include "run/TaskManager.h"
#include "state/EconomyCells.h"
#include "state/ItemManager.h"
#include "state/PropertyManager.h"
#include "ui/PanelManager.h"
#include "world/DialogManager.h"

namespace world {

namespace {

using cfg::readers::CostAcquireEntry;
using cfg::readers::CostAcquireType;

constexpr int32_t kMaxHaoGan = 100;

template <class List, class V>
bool Has(const List& list, const V& value) {
  return std::find(list.begin(), list.end(), value) != list.end();
}

std::string Lang(std::string_view text) { return core::LanguageUtil::GetLanguageStr(text); }

bool IsType(const cfg::NPCSetting* row, cfg::NPCType type) { return row && row->Type == static_cast<int32_t>(type); }

int32_t Id(cfg::NPCIDType id) { return static_cast<int32_t>(id); }

}  // namespace

// ---- linking

void NPCManager::Init() {
  CommonInstance::Init();
  CacheAccount();
  state::SingleGameData* run = Run();
  if (!run || !Tables()) return;
  const auto& rows = Tables()->TbNPC().DataList();
  std::set<int32_t> tableIds;
  for (const auto* row : rows) tableIds.insert(row->Id);

  std::set<int32_t> kept;
  auto& list = run->npcList;
  for (std::size_t i = list.size(); i-- > 0;) {
    const auto& npc = list[i];
    if (npc && npc->dialogP) npc->dialogP->isMe = false;
    if (npc && tableIds.count(npc->settingId)) {
      kept.insert(npc->settingId);
    } else {
      engine::log::Info("NPCManager: the run's NPC {} has no table row any more; its record is dropped",
                        npc ? npc->settingId : 0);
      list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
    }
  }
  for (const auto* row : rows) {
    if (kept.count(row->Id)) continue;
    auto npc = state::Make<state::NPCData>();
    npc->Init(*row);
    list.push_back(npc);
  }
}

// ---- the daily re-roll

void NPCManager::OnStartNewDay() {
  state::SingleGameData* run = Run();
  if (!run) return;
  const bool templeOpen = activities::ActivityManager::Instance().CheckIfHaveActivity(
                              static_cast<int32_t>(cfg::ActivityIdType::ZengFuSi)) != nullptr;
  for (const auto& npc : run->npcList) {
    if (!npc) continue;
    npc->todayUseNum = 0;
    const cfg::NPCSetting* row = RowOf(*npc);
    if (!row) {
      state::cells::ReportBadRowOnce("TbNPC", npc->settingId,
                                     "the run's NPC has no table row; its day roll is skipped");
      continue;
    }
    if (npc->disappearAtDay > 0 && npc->disappearAtDay == run->day) npc->disappeard = true;
    if (npc->tomorrowDisappeard) {
      npc->disappeard = true;
      npc->hide = true;
    } else if (npc->disappeard) {
      npc->hide = true;
    } else if (row->ShowRate <= 0) {
      npc->hide = false;
    } else {
      npc->hide = core::RandomManager::Next(0, 100) >= row->ShowRate;
    }
    if (row->Abandon) npc->hide = true;

    if (npc->settingId == Id(cfg::NPCIDType::DaMa)) {
      auto& shown = npc->autoShowDialogList;
      for (const std::string& line : cfg::readers::ReadTextList(row->Param1))
        if (!Has(shown, state::Text(line))) shown.emplace_back(line);
      for (const auto& line : npc->readyToInsertTomorrowList)
        if (!Has(shown, line)) shown.push_back(line);
      npc->readyToInsertTomorrowList.clear();
    }
    if (npc->settingId == Id(cfg::NPCIDType::AoTian)) npc->yingYe = core::RandomManager::Next(0, 100) >= 50;
    if (npc->settingId == Id(cfg::NPCIDType::ZengFuSi)) npc->yingYe = templeOpen;
    if (npc->remainDay > 0) npc->remainDay -= 1;

    if (IsType(row, cfg::NPCType::BaoXiang)) {
      // A refill interval that does not read leaves the chest as it is.
      auto days = state::cells::Read(cfg::readers::ReadChestRefillDays(*row), "TbNPC", row->Id);
      if (!days) continue;
      npc->remainBrushDay -= 1;
      if (npc->remainBrushDay <= 0) {
        npc->remainNum = 1;
        npc->remainBrushDay = core::RandomManager::Next(days->min, days->max + 1);
      }
    }
  }
}

// ---- lookups

state::Ptr<state::NPCData> NPCManager::FindNPCData(int32_t settingId) const {
  const state::SingleGameData* run = Run();
  if (!run) return nullptr;
  for (const auto& npc : run->npcList)
    if (npc && npc->settingId == settingId) return npc;
  return nullptr;
}

const cfg::NPCSetting* NPCManager::RowOf(const state::NPCData& npc) const {
  if (const cfg::NPCSetting* row = npc.setting.Row()) return row;
  return Tables() ? Tables()->TbNPC().GetOrDefault(npc.settingId) : nullptr;
}

int32_t NPCManager::FindHaoGanDuIndex(const state::NPCData& npc) const {
  const int32_t v = npc.haoGanDu;
  if (v < 25) return 0;
  if (v < 50) return 1;
  if (v < 75) return 2;
  if (v < 100) return 3;
  return 4;
}

std::string NPCManager::haoGanDuStr(const state::NPCData& npc) const {
  static const char* const kNames[] = {"陌生", "相识", "熟悉", "亲密", "神交"};
  return kNames[FindHaoGanDuIndex(npc)];
}

// ---- affection

int32_t NPCManager::NPCHaoGanAdd(const NPCPtr& npc, int32_t res) {
  if (!npc) return 0;
  const cfg::NPCSetting* row = RowOf(*npc);
  auto& talents = run::TalentManager::Instance();
  const auto charm = static_cast<int32_t>(cfg::TalentIDType::GaoYanZhi);
  if (row && row->Gender == static_cast<int32_t>(cfg::Gender::Female) && talents.CheckIfHaveTalent(charm)) {
    const auto* talent = Tables() ? Tables()->TbTalent().GetOrDefault(charm) : nullptr;
    const float p = talent ? state::cells::Number(talent->Param1) : 0.0f;
    res = core::Rounding::TruncToInt32((1.0f + p * 0.01f) * static_cast<float>(res));
    talents.OnTalentFunction(charm);
  }
  npc->haoGanDu += res;
  const std::string name = row ? Lang(row->Name) : std::to_string(npc->settingId);
  ui::PanelManager::Instance().AddTongZhiText(name + Lang("好感度") + "+" + std::to_string(res));

  if (npc->haoGanDu >= kMaxHaoGan) {
    npc->haoGanDu = kMaxHaoGan;
    const std::string param = std::to_string(npc->settingId) + "|1";
    auto& tasks = run::TaskManager::Instance();
    tasks.GetAchievement(cfg::TaskType::JiaoJiHua, param);
    tasks.GetAchievement(cfg::TaskType::SheNiu, param);
  }

  if (IsType(row, cfg::NPCType::StoryNPC)) {
    auto& appeared = npc->appearedLongStoryHaoGanList;
    auto& next = npc->nextAppearLongStoryHaoGanList;
    const auto& got = npc->gotItemLongStoryHaoGanList;
    for (int32_t phase : haoGanPhase) {
      if (npc->haoGanDu < phase) continue;
      if (Has(appeared, phase) && !Has(got, phase)) std::erase(appeared, phase);
      // A phase whose story has been played and rewarded is never queued again.
      if (!Has(appeared, phase) && !Has(next, phase) && !Has(got, phase)) {
        appeared.push_back(phase);
        next.push_back(phase);
      }
    }
  }
  TryUnlockNPCLesson(npc);
  core::EventCenter::Broadcast(core::TheEventType::NPCHaoGanChange);
  return res;
}

void NPCManager::TryUnlockNPCLesson(const NPCPtr& npc) {
  if (!npc) return;
  const cfg::NPCSetting* row = RowOf(*npc);
  if (!IsType(row, cfg::NPCType::StoryNPC)) return;
  // Param1 to Param4 hold bond tiers on such a row, not lessons.
  if (!cfg::readers::IsBlank(row->Param4)) return;
  auto lessons = state::cells::Read(cfg::readers::ReadStoryLessons(*row), "TbNPC", row->Id);
  if (!lessons) return;
  auto& study = child::StudyManager::Instance();
  for (std::size_t i = lessons->thresholds.size(); i-- > 0;) {
    if (npc->haoGanDu < lessons->thresholds[i]) continue;
    const int32_t lesson = lessons->lessons[i];
    if (lesson <= 0) break;
    if (!Tables() || !Tables()->TbStudy().GetOrDefault(lesson)) {
      state::cells::ReportBadRowOnce("TbNPC", row->Id,
                                     "param1: lesson " + std::to_string(lesson) + " has no TbStudy row; not unlocked");
      continue;
    }
    if (!study.CheckIfHaveStudy(lesson)) study.UnlockStudy(lesson);
  }
}

// ---- presence

void NPCManager::HideNPC(const NPCPtr& npc) {
  if (!npc) return;
  npc->hide = true;
  core::EventCenter::Broadcast(core::TheEventType::HideNPC);
}

void NPCManager::DisappearNPC(const NPCPtr& npc) {
  if (!npc) return;
  npc->disappeard = true;
  core::EventCenter::Broadcast(core::TheEventType::OnDisappearNPC);
}

void NPCManager::ShowNPC(const NPCPtr& npc) {
  if (!npc) return;
  core::EventCenter::Broadcast(core::TheEventType::OnShowNPC, {core::BoxedValue(npc)});
}

void NPCManager::AppearNPC(int32_t settingId) {
  auto npc = FindNPCData(settingId);
  if (!npc) {
    state::cells::ReportBadRowOnce("TbNPC", settingId, "the run has no record of this NPC to show");
    return;
  }
  npc->hide = false;
  ShowNPC(npc);
}

void NPCManager::TaskAppearNPC(int32_t settingId) {
  auto npc = FindNPCData(settingId);
  if (!npc) {
    state::cells::ReportBadRowOnce("TbNPC", settingId, "the run has no record of this NPC to show");
    return;
  }
  npc->hide = false;
  if (settingId == Id(cfg::NPCIDType::AoTian)) npc->yingYe = true;
  ShowNPC(npc);
}

bool NPCManager::IfNPCShowTimeValid(const state::NPCData& npc) const {
  const state::SingleGameData* run = Run();
  if (IsType(RowOf(npc), cfg::NPCType::StoryNPC) && run && (run->wuJin || run->xinShou)) return false;
  return true;
}

bool NPCManager::IfNPCFunctionalTimeValid(const state::NPCData& /*npc*/) const { return true; }

// ---- story keys

void NPCManager::GetKey(const std::vector<state::NPCKey>& keyList) {
  state::SingleGameData* run = Run();
  if (!run) return;
  for (state::NPCKey key : keyList)
    if (!Has(run->npcKeysList, key)) run->npcKeysList.push_back(key);
}

bool NPCManager::CheckIfSatisfyKeys(const std::vector<state::NPCKey>& keys) const {
  const state::SingleGameData* run = Run();
  for (state::NPCKey key : keys)
    if (!run || !Has(run->npcKeysList, key)) return false;
  return true;
}

std::string NPCManager::DeMiTeLiBaDeErResult() const {
  using K = state::NPCKey;
  struct Ending {
    K ending, first, second;
    const char* node;
  };
  static const Ending kEndings[] = {
      {K::jieju1, K::QianCheMinZhong1, K::QianCheMinZhong2, "10090_103"},
      {K::jieju1, K::QianCheMinZhong1, K::BuQianCheMinZhong2, "10090_104"},
      {K::jieju1, K::BuQianCheMinZhong1, K::QianCheMinZhong2, "10090_105"},
      {K::jieju1, K::BuQianCheMinZhong1, K::BuQianCheMinZhong2, "10090_106"},
      {K::jieju2, K::QianCheMinZhong1, K::QianCheMinZhong2, "10090_107"},
      {K::jieju2, K::QianCheMinZhong1, K::BuQianCheMinZhong2, "10090_108"},
      {K::jieju2, K::BuQianCheMinZhong1, K::QianCheMinZhong2, "10090_109"},
      {K::jieju2, K::BuQianCheMinZhong1, K::BuQianCheMinZhong2, "10090_110"},
  };
  for (const Ending& e : kEndings)
    if (CheckIfSatisfyKeys({e.ending, e.first, e.second})) return e.node;
  return "";
}

// ---- costs and gains

std::vector<CostAcquireEntry> NPCManager::ReadCostGroups(const state::NPCData* npc, const std::string& text,
                                                         bool gain) const {
  std::vector<CostAcquireEntry> out;
  const int32_t rowId = npc ? npc->settingId : 0;
  for (std::string_view group : cfg::readers::SplitCell(text, '$')) {
    auto read = gain ? cfg::readers::ReadAcquire(group) : cfg::readers::ReadCost(group);
    if (!read) {
      state::cells::ReportBadRowOnce(
          "TbNPC", rowId,
          std::string(gain ? "gain" : "cost") + " \"" + text + "\", " + read.error() + "; the group is left out");
      continue;
    }
    for (const CostAcquireEntry& e : read->entries) {
      if (e.random && e.maxAmount <= e.amount) {
        state::cells::ReportBadRowOnce(
            "TbNPC", rowId,
            "gain \"" + text + "\": a random amount needs max above min; " + std::to_string(e.amount) + " is given");
      }
      out.push_back(e);
    }
  }
  return out;
}

namespace {

std::string ItemName(int32_t id) {
  const auto* tables = state::AccountHolder::Tables();
  const auto* row = tables ? tables->TbItem().GetOrDefault(id) : nullptr;
  return row ? Lang(row->Name) : std::string();
}

std::string PropertyName(int32_t id) {
  const auto* tables = state::AccountHolder::Tables();
  const auto* row = tables ? tables->TbProperty().GetOrDefault(id) : nullptr;
  return row ? Lang(row->Name) : std::string();
}

}  // namespace

bool NPCManager::CheckIfNPCCostEnough(const NPCPtr& npc, const std::string& param) {
  const cfg::NPCSetting* row = npc ? RowOf(*npc) : nullptr;
  const std::string cost = cfg::readers::IsBlank(param) && row ? row->Cost : param;
  auto& pm = ui::PanelManager::Instance();
  for (const CostAcquireEntry& e : ReadCostGroups(npc.get(), cost, false)) {
    if (e.type == CostAcquireType::Property) {
      if (state::PropertyManager::Instance().FindRealProNum(e.id) < e.amount) {
        pm.OpenFloatWindow(PropertyName(e.id) + Lang("不足"));
        return false;
      }
    } else if (!state::ItemManager::Instance().CheckIfItemEnough(e.id, e.amount)) {
      pm.OpenFloatWindow(ItemName(e.id) + Lang("不足"));
      return false;
    }
  }
  return true;
}

bool NPCManager::OnNPCCost(const NPCPtr& npc, const std::string& param) {
  const cfg::NPCSetting* row = npc ? RowOf(*npc) : nullptr;
  const std::string cost = cfg::readers::IsBlank(param) && row ? row->Cost : param;
  if (!CheckIfNPCCostEnough(npc, cost)) return false;
  for (const CostAcquireEntry& e : ReadCostGroups(npc.get(), cost, false)) {
    if (e.type == CostAcquireType::Property)
      state::PropertyManager::Instance().DeRealProperty(e.id, e.amount);
    else
      state::ItemManager::Instance().LoseItem(static_cast<int32_t>(e.id), static_cast<int64_t>(e.amount));
  }
  return true;
}

bool NPCManager::OnNPCGet(const NPCPtr& npc, const std::string& acquireStr, const std::string& afterUseDialogStr,
                          Action finishCallBack) {
  const cfg::NPCSetting* row = npc ? RowOf(*npc) : nullptr;
  const std::string gain = cfg::readers::IsBlank(acquireStr) && row ? row->Acquire : acquireStr;
  std::string summary;
  for (const CostAcquireEntry& e : ReadCostGroups(npc.get(), gain, true)) {
    const int32_t n = e.random ? core::RandomManager::Next(e.amount, e.maxAmount) : e.amount;
    if (e.type == CostAcquireType::Property) {
      auto& pro = state::PropertyManager::Instance();
      if (n < 0) {
        pro.DeRealProperty(e.id, -static_cast<int64_t>(n));
        summary += PropertyName(e.id) + std::to_string(n) + ";";
      } else {
        pro.AddRealProperty(e.id, n);
        summary += PropertyName(e.id) + "+" + std::to_string(n) + ";";
      }
    } else {
      summary += ItemName(e.id) + "+" + std::to_string(n) + ";";
      state::ItemManager::Instance().GetItem(e.id, n);
    }
  }
  if (!summary.empty()) summary.pop_back();

  // What was gained; nothing to show leaves only the callback.
  Action closing = [summary, finishCallBack = std::move(finishCallBack)] {
    if (summary.empty()) {
      if (finishCallBack) finishCallBack();
      return;
    }
    DialogManager::Instance().CreateDialog({DialogData(nullptr, summary, nullptr)}, finishCallBack, "", "");
  };
  if (cfg::readers::IsBlank(afterUseDialogStr))
    closing();
  else
    DialogManager::Instance().CreateDialog({DialogData(nullptr, afterUseDialogStr, nullptr)}, closing, "", "");
  return true;
}

// ---- results

void NPCManager::OnNPCResult(const NPCPtr& /*npc*/, state::ResultType result) {
  const cfg::ResultSetting* row = Tables() ? Tables()->TbResult().GetOrDefault(static_cast<int32_t>(result)) : nullptr;
  if (!row) {
    engine::log::Error("OnNPCResult: result {} has no TbResult row; the run goes on", static_cast<int32_t>(result));
    return;
  }
  if (!row->FinishGame) return;
  run::SingleGameManager::Instance().OnResult(row->ResLevel != static_cast<int32_t>(cfg::ResultLevelType::Bad), result);
}

// ---- bonds and long stories

bool NPCManager::CheckIfHaveBeiDong(state::NPCHaoGanBeiDongType type) const {
  const state::SingleGameData* run = Run();
  if (!run) return false;
  return Has(run->npcBeiDongList, type);
}

void NPCManager::CheckNPCLongStory() {
  if (!Run()) return;
  engine::log::Debug("NPCManager.CheckNPCLongStory: day {}, no long story is due", Run()->day);
}

}  // namespace world
