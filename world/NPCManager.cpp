/*
 * Keeps the run's NPC records in step with the NPC table and turns clicks on NPCs into dialogs,
 * payments, rewards and story progress. OnClickNPCView offers choices whose callbacks come back
 * into this manager; a typical service checks the daily limit, pays through OnNPCCost, rewards
 * through OnNPCGet and ends in AfterService. Affection gained in NPCHaoGanAdd queues story phases
 * that CheckNPCLongStory plays later. The lasting state sits in the run's records, so Init has to
 * bring them in line with the table before the rest is used.
 */
#include "world/NPCManager.h"

#include <algorithm>
#include <set>

#include "activities/ActivityManager.h"
#include "activities/WaiMaiManager.h"
#include "child/StudyManager.h"
#include "config/DataTable.h"
#include "config/enums/ActivityIdType.h"
#include "config/enums/ActivityType.h"
#include "config/enums/Gender.h"
#include "config/enums/NPCIDType.h"
#include "config/enums/NPCType.h"
#include "config/enums/PropertyIdType.h"
#include "config/enums/ResultLevelType.h"
#include "config/enums/TalentIDType.h"
#include "config/enums/TaskType.h"
#include "config/graph/CommonNode.h"
#include "config/ids/ItemIdType.h"
#include "config/ids/TaskIds.h"
#include "config/readers/CfgCells.h"
#include "config/readers/NpcCells.h"
#include "config/readers/StoryScript.h"
#include "core/AuditionManager.h"
#include "core/EventCenter.h"
#include "core/LanguageUtil.h"
#include "core/RandomManager.h"
#include "core/Rounding.h"
#include "engine/Log.h"
#include "run/AchivementManager.h"
#include "run/SingleGameManager.h"
#include "run/TalentManager.h"
#include "run/TaskManager.h"
#include "state/BuffManager.h"
#include "state/EconomyCells.h"
#include "state/ItemManager.h"
#include "state/PropertyManager.h"
#include "state/RecordManager.h"
#include "state/ReputationManager.h"
#include "ui/PanelManager.h"
#include "ui/UiKindRegistry.h"
#include "world/BaoXiangManager.h"
#include "world/DialogManager.h"
#include "world/GameSceneManager.h"
#include "world/MapManager.h"

namespace world {

namespace {

using cfg::readers::CostAcquireEntry;
using cfg::readers::CostAcquireType;

// The ceiling for affection. NPCHaoGanAdd clamps to it and reports the two achievements there, and
// the click on Karl offers his shop only at this value.
constexpr int32_t kMaxHaoGan = 100;
constexpr int32_t kMoney = static_cast<int32_t>(cfg::ItemIdType::Money);

template <class List, class V>
bool Has(const List& list, const V& value) {
  return std::find(list.begin(), list.end(), value) != list.end();
}

std::string NpcLang(std::string_view text) { return core::LanguageUtil::GetLanguageStr(text); }

// A null row matches no type, so a result of RowOf can be passed in without a test of its own.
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
  // The list is reconciled in two passes: records whose id has left the table are dropped, then
  // rows without a record get a fresh one. With records 1, 2, 9 and rows 1, 2, 3, record 9 goes
  // and 3 is added, while 1 and 2 keep their state.
  std::set<int32_t> tableIds;
  for (const auto* row : rows) tableIds.insert(row->Id);

  std::set<int32_t> kept;
  auto& list = run->npcList;
  // Walking from the back keeps the indexes still to come valid after an erase. The test happens
  // before the decrement takes effect, so an empty list does not wrap the unsigned index.
  for (std::size_t i = list.size(); i-- > 0;) {
    const auto& npc = list[i];
    // isMe marks the player's own speaker. ShowDeMiTeLiEnding relies on it being false for NPCs
    // when it picks a line's speaker.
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
  // Looked up once before the loop, as the answer does not depend on the NPC.
  const bool templeOpen = activities::ActivityManager::Instance().CheckIfHaveActivity(
                              static_cast<int32_t>(cfg::ActivityIdType::ZengFuSi)) != nullptr;
  for (const auto& npc : run->npcList) {
    if (!npc) continue;
    // Comes before the row test, so that an NPC without a table row still gets its daily uses
    // back.
    npc->todayUseNum = 0;
    const cfg::NPCSetting* row = RowOf(*npc);
    if (!row) {
      state::cells::ReportBadRowOnce("TbNPC", npc->settingId,
                                     "the run's NPC has no table row; its day roll is skipped");
      continue;
    }
    // Has to run before the chain below, which then hides the NPC on the very day it is due to
    // vanish. A day of 0 means none is set.
    if (npc->disappearAtDay > 0 && npc->disappearAtDay == run->day) npc->disappeard = true;
    // The order decides: having vanished beats the show rate. A rate of 0 or less means shown
    // every day, not never; otherwise a draw of 0 to 99 must fall below it, so a rate of 30 shows
    // the NPC on 0 to 29 and hides it on the other 70.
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
    // Overrides whatever the roll decided, including a rate that would show the NPC daily.
    if (row->Abandon) npc->hide = true;

    // The fixed lines of Param1 and the lines queued for today are merged without duplicates. The
    // queue is emptied afterwards, as its lines now live in the shown list.
    if (npc->settingId == Id(cfg::NPCIDType::DaMa)) {
      auto& shown = npc->autoShowDialogList;
      for (const std::string& line : cfg::readers::ReadTextList(row->Param1))
        if (!Has(shown, state::Text(line))) shown.emplace_back(line);
      for (const auto& line : npc->readyToInsertTomorrowList)
        if (!Has(shown, line)) shown.push_back(line);
      npc->readyToInsertTomorrowList.clear();
    }
    // Open on draws of 50 to 99, an even chance that is rolled again each day.
    if (npc->settingId == Id(cfg::NPCIDType::AoTian)) npc->yingYe = core::RandomManager::Next(0, 100) >= 50;
    if (npc->settingId == Id(cfg::NPCIDType::ZengFuSi)) npc->yingYe = templeOpen;
    if (npc->remainDay > 0) npc->remainDay -= 1;

    if (IsType(row, cfg::NPCType::BaoXiang)) {
      // A refill interval that does not read leaves the chest as it is.
      auto days = state::cells::Read(cfg::readers::ReadChestRefillDays(*row), "TbNPC", row->Id);
      // Skipping to the next NPC works because the chest part is the last step of the loop body; a
      // step added after it would be missed by such a chest.
      if (!days) continue;
      npc->remainBrushDay -= 1;
      // The refill puts one opening back and draws the next interval. Next leaves out its upper
      // bound, hence the + 1: an interval of 2 to 4 days calls Next(2, 5) and can give 2, 3 or 4.
      if (npc->remainBrushDay <= 0) {
        npc->remainNum = 1;
        npc->remainBrushDay = core::RandomManager::Next(days->min, days->max + 1);
      }
    }
  }
}

// ---- lookups

state::Ptr<state::NPCData> NPCManager::FindNPCData(int32_t settingId) const {
  // A plain scan by table id. The result is null without a run or without a match, and callers
  // have to test for it.
  const state::SingleGameData* run = Run();
  if (!run) return nullptr;
  for (const auto& npc : run->npcList)
    if (npc && npc->settingId == settingId) return npc;
  return nullptr;
}

// Prefers the row linked to the record and falls back to a table lookup by id. The result can
// still be null.
const cfg::NPCSetting* NPCManager::RowOf(const state::NPCData& npc) const {
  if (const cfg::NPCSetting* row = npc.setting.Row()) return row;
  return Tables() ? Tables()->TbNPC().GetOrDefault(npc.settingId) : nullptr;
}

// Steps of 25: 0 to 24 give 0, 25 to 49 give 1, 50 to 74 give 2, 75 to 99 give 3, and 4 is reached
// only at the cap of 100.
int32_t NPCManager::FindHaoGanDuIndex(const state::NPCData& npc) const {
  const int32_t v = npc.haoGanDu;
  if (v < 25) return 0;
  if (v < 50) return 1;
  if (v < 75) return 2;
  if (v < 100) return 3;
  return 4;
}

std::string NPCManager::haoGanDuStr(const state::NPCData& npc) const {
  // Indexed by FindHaoGanDuIndex, so it needs exactly one name for each of that method's results.
  static const char* const kNames[] = {"陌生", "相识", "熟悉", "亲密", "神交"};
  return kNames[FindHaoGanDuIndex(npc)];
}

// ---- affection

int32_t NPCManager::NPCHaoGanAdd(const NPCPtr& npc, int32_t res) {
  // Adds the affection first and then settles what depends on the new total: achievements, story
  // phases, lessons and bonds. The returned amount includes the talent bonus but ignores the cap:
  // adding 5 at 98 stores 100 and returns 5.
  if (!npc) return 0;
  const cfg::NPCSetting* row = RowOf(*npc);
  auto& talents = run::TalentManager::Instance();
  const auto charm = static_cast<int32_t>(cfg::TalentIDType::GaoYanZhi);
  if (row && row->Gender == static_cast<int32_t>(cfg::Gender::Female) && talents.CheckIfHaveTalent(charm)) {
    const auto* talent = Tables() ? Tables()->TbTalent().GetOrDefault(charm) : nullptr;
    const float p = talent ? state::cells::Number(talent->Param1) : 0.0f;
    // The bonus is a percentage and the product is truncated. With 50 percent a gain of 3 becomes
    // 4.5 and counts as 4, while a gain of 1 becomes 1.5 and stays 1.
    res = core::Rounding::TruncToInt32((1.0f + p * 0.01f) * static_cast<float>(res));
    talents.OnTalentFunction(charm);
  }
  npc->haoGanDu += res;
  const std::string name = row ? NpcLang(row->Name) : std::to_string(npc->settingId);
  ui::PanelManager::Instance().AddTongZhiText(name + NpcLang("好感度") + "+" + std::to_string(res));

  // Clamped before the steps below read the value. The block runs on each gain that reaches or
  // stays at the cap, not just on the first.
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
    // Every phase at or below the new value is looked at, so one large gain can queue several
    // stories at once.
    for (int32_t phase : haoGanPhase) {
      if (npc->haoGanDu < phase) continue;
      // A phase that was queued once but never rewarded loses its mark, which lets the next test
      // queue it again unless it is still waiting in `next`.
      if (Has(appeared, phase) && !Has(got, phase)) std::erase(appeared, phase);
      // A phase whose story has been played and rewarded is never queued again.
      if (!Has(appeared, phase) && !Has(next, phase) && !Has(got, phase)) {
        appeared.push_back(phase);
        next.push_back(phase);
      }
    }
  }
  TryUnlockNPCLesson(npc);
  if (row && cfg::readers::HasBondTiers(*row)) TryGetNPCBeiDong(npc);
  // Sent last, so that listeners find the capped value and any new phases, lessons and bonds
  // already in place.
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
  // Goes from the last tier to the first and unlocks each reached lesson that is not yet known, so
  // a jump past two thresholds can grant two lessons in one call.
  for (std::size_t i = lessons->thresholds.size(); i-- > 0;) {
    if (npc->haoGanDu < lessons->thresholds[i]) continue;
    const int32_t lesson = lessons->lessons[i];
    if (lesson <= 0) break;
    if (!Tables() || !Tables()->TbStudy().GetOrDefault(lesson)) {
      state::cells::ReportBadRowOnce("TbNPC", row->Id,
                                     "param1: lesson " + std::to_string(lesson) + " has no TbStudy row; not unlocked");
      // A lesson id without a study row is reported, and the lower tiers still get their turn.
      continue;
    }
    if (!study.CheckIfHaveStudy(lesson)) study.UnlockStudy(lesson);
  }
}

// ---- presence

void NPCManager::HideNPC(const NPCPtr& npc) {
  // `hide` is decided anew by OnStartNewDay, so this absence may end with the next day. Compare
  // DisappearNPC, whose flag the daily roll respects.
  if (!npc) return;
  npc->hide = true;
  core::EventCenter::Broadcast(core::TheEventType::HideNPC);
}

void NPCManager::DisappearNPC(const NPCPtr& npc) {
  if (!npc) return;
  // OnStartNewDay never clears this flag and hides the NPC on every later day because of it.
  // `hide` itself is left as it is here.
  npc->disappeard = true;
  core::EventCenter::Broadcast(core::TheEventType::OnDisappearNPC);
}

void NPCManager::ShowNPC(const NPCPtr& npc) {
  // Only announces the NPC. The caller clears `hide` beforehand, as AppearNPC and MapManager's
  // search do, so that listeners see a visible record.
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
  // Without the open flag a click on this NPC would lead to the ordinary talk; OnClickNPCView
  // offers the stroking only while it is set.
  if (settingId == Id(cfg::NPCIDType::AoTian)) npc->yingYe = true;
  ShowNPC(npc);
}

bool NPCManager::IfNPCShowTimeValid(const state::NPCData& npc) const {
  const state::SingleGameData* run = Run();
  // Only story NPCs are held back, and only in a run with wuJin or xinShou set. Without a run
  // everyone counts as valid.
  if (IsType(RowOf(npc), cfg::NPCType::StoryNPC) && run && (run->wuJin || run->xinShou)) return false;
  return true;
}

bool NPCManager::IfNPCFunctionalTimeValid(const state::NPCData& /*npc*/) const { return true; }

// ---- story keys

void NPCManager::GetKey(const std::vector<state::NPCKey>& keyList) {
  // The key list works as a set: a key already held is not added twice, so granting the same keys
  // again changes nothing.
  state::SingleGameData* run = Run();
  if (!run) return;
  for (state::NPCKey key : keyList)
    if (!Has(run->npcKeysList, key)) run->npcKeysList.push_back(key);
}

// All keys must be held. An empty list is satisfied even without a run, whereas any key at all
// fails without one.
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
  // Two endings times two outcomes for each of two choices give eight rows. For example jieju2
  // with QianCheMinZhong1 and BuQianCheMinZhong2 leads to 10090_108. The first full match wins,
  // and with any of the three keys missing the result is an empty string.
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

// The one test for whether the ending can be played. OnClickNPCView uses it to decide on the extra
// choice and ShowDeMiTeLiEnding to play it, so a choice that could not be honoured is not offered.
const cfg::CommonNode* NPCManager::FindDeMiTeLiEnding() const {
  const std::string nodeId = DeMiTeLiBaDeErResult();
  // The normal state until the deciding keys are held, so it is not logged, unlike the failures
  // below.
  if (nodeId.empty()) return nullptr;
  const int32_t npcId = static_cast<int32_t>(cfg::NPCIDType::DeMiTeLi);
  auto graph = cfg::DataTable::nodeDic.find(npcId);
  if (graph == cfg::DataTable::nodeDic.end() || !graph->second) {
    engine::log::Error("the ending {} of NPC {} has no story graph: no ending offer", nodeId, npcId);
    return nullptr;
  }
  const cfg::CommonNode* node = graph->second->FindNodeById(nodeId);
  if (!node) {
    engine::log::Error("the story graph of NPC {} has no node {}: no ending offer", npcId, nodeId);
    return nullptr;
  }
  const cfg::ResultSetting* row = Tables() ? Tables()->TbResult().GetOrDefault(node->resultType) : nullptr;
  // OnNPCResult ignores a result that does not finish the game, so such a node would play its
  // lines and then change nothing.
  if (!row || !row->FinishGame) {
    engine::log::Error("the ending {} of NPC {} names result {}, which does not end a run: no ending offer", nodeId,
                       npcId, node->resultType);
    return nullptr;
  }
  return node;
}

bool NPCManager::ShowDeMiTeLiEnding(const NPCPtr& npc) {
  const cfg::CommonNode* node = FindDeMiTeLiEnding();
  if (!node || !npc) return false;
  auto me = std::make_shared<state::DialogP>();
  me->isMe = true;
  std::vector<DialogData> lines;
  for (const cfg::SingleDialog& line : node->content) {
    // Stays null for an unknown speaker type or an NPC the run has no record of; the line then has
    // the same shape as narration.
    state::Ptr<state::DialogP> speaker;
    switch (line.dialogType) {
      case cfg::DialogPType::NPC: speaker = npc->dialogP; break;
      case cfg::DialogPType::Me: speaker = me; break;
      case cfg::DialogPType::OtherNPC:
        if (auto other = FindNPCData(line.otherNPCID)) speaker = other->dialogP;
        break;
      default: break;
    }
    lines.emplace_back(speaker, line.content, speaker && !speaker->isMe ? speaker : nullptr);
  }
  // The node has one background for the whole scene, and it is attached to the first line.
  if (!lines.empty()) lines.front().changeBg = node->changeBg;
  // Taken out of the node here so that the closing callback carries the plain value. The run is
  // ended from that callback and not while the dialog is being set up.
  const auto result = static_cast<state::ResultType>(node->resultType);
  DialogManager::Instance().CreateDialog(
      std::move(lines), [this, npc, result] { OnNPCResult(npc, result); }, "", "");
  return true;
}

void NPCManager::ForceShowNPCDialog(int32_t npcId, const std::string& nodeId) {
  storyProcessing = true;
  if (auto npc = FindNPCData(npcId)) npc->todayUseNum += 1;
  auto graph = cfg::DataTable::nodeDic.find(npcId);
  if (graph == cfg::DataTable::nodeDic.end()) {
    engine::log::Error("ForceShowNPCDialog: NPC {} has no story graph", npcId);
    return;
  }
  curNodeGraph = graph->second;
  curNodeGraph->FindNodeById(nodeId);
}

// ---- costs and gains

std::vector<CostAcquireEntry> NPCManager::ReadCostGroups(const state::NPCData* npc, const std::string& text,
                                                         bool gain) const {
  // Groups are separated by '$' and read one at a time, so a broken one is reported and left out
  // while the rest still count. In "1|5|2$2|10001|10" the first group is 2 of item 5 and the
  // second 10 of property 10001. Without an NPC the reports use row 0.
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
      // Such an entry is only reported; it is added to the result like the others.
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
  return row ? NpcLang(row->Name) : std::string();
}

std::string PropertyName(int32_t id) {
  const auto* tables = state::AccountHolder::Tables();
  const auto* row = tables ? tables->TbProperty().GetOrDefault(id) : nullptr;
  return row ? NpcLang(row->Name) : std::string();
}

}  // namespace

// Tests without taking anything, and shows a message for the first entry that falls short.
// OnNPCCost runs it before paying, and OnBaoXiang uses it alone to refuse early.
bool NPCManager::CheckIfNPCCostEnough(const NPCPtr& npc, const std::string& param) {
  const cfg::NPCSetting* row = npc ? RowOf(*npc) : nullptr;
  // A blank text stands for the NPC's own Cost cell. OnNPCCost resolves it by the same rule, so
  // passing the resolved text on gives the same answer.
  const std::string cost = cfg::readers::IsBlank(param) && row ? row->Cost : param;
  auto& pm = ui::PanelManager::Instance();
  for (const CostAcquireEntry& e : ReadCostGroups(npc.get(), cost, false)) {
    if (e.type == CostAcquireType::Property) {
      if (state::PropertyManager::Instance().FindRealProNum(e.id) < e.amount) {
        pm.OpenFloatWindow(PropertyName(e.id) + NpcLang("不足"));
        return false;
      }
    } else if (!state::ItemManager::Instance().CheckIfItemEnough(e.id, e.amount)) {
      pm.OpenFloatWindow(ItemName(e.id) + NpcLang("不足"));
      return false;
    }
  }
  return true;
}

bool NPCManager::OnNPCCost(const NPCPtr& npc, const std::string& param) {
  const cfg::NPCSetting* row = npc ? RowOf(*npc) : nullptr;
  const std::string cost = cfg::readers::IsBlank(param) && row ? row->Cost : param;
  // Every entry is tested before the first one is taken, so a refusal leaves the player's goods
  // untouched. Callers treat false as the end of the action, with the message already shown.
  if (!CheckIfNPCCostEnough(npc, cost)) return false;
  for (const CostAcquireEntry& e : ReadCostGroups(npc.get(), cost, false)) {
    if (e.type == CostAcquireType::Property)
      state::PropertyManager::Instance().DeRealProperty(e.id, e.amount);
    else
      state::ItemManager::Instance().LoseItem(static_cast<int32_t>(e.id), static_cast<int64_t>(e.amount));
  }
  return true;
}

// Credits the gains before any dialog opens, so closing a dialog early cannot lose them. Then
// come, in this order, the optional after-use line, the summary of the gains and finishCallBack,
// each started from the one before. A blank acquireStr means the row's own Acquire cell.
bool NPCManager::OnNPCGet(const NPCPtr& npc, const std::string& acquireStr, const std::string& afterUseDialogStr,
                          Action finishCallBack) {
  const cfg::NPCSetting* row = npc ? RowOf(*npc) : nullptr;
  const std::string gain = cfg::readers::IsBlank(acquireStr) && row ? row->Acquire : acquireStr;
  std::string summary;
  for (const CostAcquireEntry& e : ReadCostGroups(npc.get(), gain, true)) {
    // The upper bound is left out: an entry from 1 to 4 gives 1, 2 or 3.
    const int32_t n = e.random ? core::RandomManager::Next(e.amount, e.maxAmount) : e.amount;
    if (e.type == CostAcquireType::Property) {
      auto& pro = state::PropertyManager::Instance();
      // A negative gain is a loss and goes through the deducting call with its sign turned. It is
      // widened to 64 bits first, since the lowest 32-bit value has no positive counterpart. The
      // summary needs no sign of its own here, as the number brings its minus.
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
  // Removes the separator after the last entry; an empty summary has none to remove.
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
  // Results that do not end the run are accepted and have no further effect here.
  if (!row->FinishGame) return;
  // The first argument is false only for the level Bad; each other level is passed as true.
  run::SingleGameManager::Instance().OnResult(row->ResLevel != static_cast<int32_t>(cfg::ResultLevelType::Bad), result);
}

// ---- bonds

bool NPCManager::CheckIfHaveBeiDong(state::NPCHaoGanBeiDongType type) const {
  const state::SingleGameData* run = Run();
  if (!run) return false;
  return Has(run->npcBeiDongList, type);
}

void NPCManager::TryGetNPCBeiDong(const NPCPtr& npc) {
  state::SingleGameData* run = Run();
  const cfg::NPCSetting* row = npc ? RowOf(*npc) : nullptr;
  if (!run || !row || !cfg::readers::HasBondTiers(*row)) return;
  auto tiers = state::cells::Read(cfg::readers::ReadBondTiers(*row), "TbNPC", row->Id);
  if (!tiers) return;
  // All reached tiers are granted in one call: at affection 80 with needs of 25, 50 and 75, an NPC
  // whose bonds are all new gives three.
  for (std::size_t i = 0; i < tiers->Count(); ++i) {
    const auto kind = static_cast<state::NPCHaoGanBeiDongType>(tiers->kinds[i]);
    // Bonds are recorded per run by kind, not per NPC, and this test is what makes each of them a
    // one-time grant.
    if (npc->haoGanDu < tiers->needs[i] || Has(run->npcBeiDongList, kind)) continue;
    run->npcBeiDongList.push_back(kind);
    const std::string text = NpcLang("激活角色羁绊") + NpcLang(tiers->names[i]) + ":" + NpcLang(tiers->descriptions[i]);
    state::RecordManager::Instance().AddRecord(text);
    ui::PanelManager::Instance().AddTongZhiText(text);
    // The one bond with an immediate effect in this method: it also brings a random talent, added
    // to the run's chosen ones.
    if (kind == state::NPCHaoGanBeiDongType::BaiXue4) {
      // A talent the run does not hold and that is not start-only; with none left the bond
      // comes alone.
      if (const cfg::TalentSetting* talent = run::TalentManager::Instance().RdmBondTalent())
        run->choosedTalentList.push_back(talent->Id);
      else
        engine::log::Info("TryGetNPCBeiDong: no talent is left for the bond BaiXue4; it is granted alone");
    }
  }
}

void NPCManager::NPCDialogBeiDong(const NPCPtr& npc) {
  // Called at the end of every story talk, so these bonds pay again each time. The two are
  // independent, and holding both gives 2 of the property and 30 money.
  if (!npc || npc->settingId != Id(cfg::NPCIDType::BaDeEr)) return;
  if (CheckIfHaveBeiDong(state::NPCHaoGanBeiDongType::BaDeEr1))
    state::PropertyManager::Instance().AddRealProperty(static_cast<int32_t>(cfg::PropertyIdType::San), 2);
  if (CheckIfHaveBeiDong(state::NPCHaoGanBeiDongType::BaDeEr2)) state::ItemManager::Instance().GetItem(kMoney, 30);
}

// ---- click dispatch

namespace {

// Fills both speaker places with the NPC. Narration leaves both empty, and MyLine names a new
// speaker marked as the player only in the first.
DialogData NpcLine(const state::NPCData& npc, const std::string& text) {
  return DialogData(npc.dialogP, text, npc.dialogP);
}
DialogData Narration(const std::string& text) { return DialogData(nullptr, text, nullptr); }
DialogData MyLine(const std::string& text) {
  auto me = state::Make<state::DialogP>();
  me->isMe = true;
  return DialogData(me, text, nullptr);
}

void Float(const std::string& text) { ui::PanelManager::Instance().OpenFloatWindow(NpcLang(text)); }

// A screen of another feature, opened by its type name on layer 2 or 3. Not built yet: nothing
// opens (logged) and `orElse` runs at once.
void OpenByName(std::string_view type, int layer, core::BoxedArray args = {}, std::function<void()> orElse = {}) {
  auto& pm = ui::PanelManager::Instance();
  if (!ui::UiKindRegistry::Find(type)) {
    engine::log::Info("NPCManager: the screen {} is not built; nothing opens", type);
    if (orElse) orElse();
    return;
  }
  // `orElse` is not used once the screen opens. A caller that needs to hear back has to pass its
  // callback in `args` too, as OnSmallGame does.
  pm.OpenPanel(type, layer == 2 ? pm.trans_layer2 : pm.trans_layer3, args);
}

}  // namespace

// Each call draws the discount anew, so the caller has to compute the price once and use that same
// text both for showing and for paying.
std::string NPCManager::MaShaJiCost(const NPCPtr& npc) {
  const cfg::NPCSetting* row = npc ? RowOf(*npc) : nullptr;
  if (!row) return "";
  const auto discount = static_cast<int32_t>(cfg::TalentIDType::BenDiRen);
  auto& talents = run::TalentManager::Instance();
  // Without the talent the row's text is returned as it stands, with no draw.
  if (!talents.CheckIfHaveTalent(discount)) return row->Cost;
  const auto* talent = Tables()->TbTalent().GetOrDefault(discount);
  auto range =
      talent ? state::cells::Read(cfg::readers::ReadIntPair(talent->Param1), "TbTalent", discount) : std::nullopt;
  std::string out;
  for (const CostAcquireEntry& e : ReadCostGroups(npc.get(), row->Cost, false)) {
    int32_t amount = e.amount;
    std::string group;
    if (e.type == CostAcquireType::Item) {
      const int32_t r = range ? core::RandomManager::Next(range->min, range->max) : 0;
      // The draw is a percentage off, truncated afterwards: 25 off an amount of 50 gives 37.5 and
      // costs 37. Property entries keep their full amount.
      amount = core::Rounding::TruncToInt32((1.0f - static_cast<float>(r) * 0.01f) * static_cast<float>(e.amount));
      talents.OnTalentFunction(discount);
      // Written back in the cell's own form, so that ReadCostGroups can read the result again when
      // OnNPCCost receives it.
      group = "1|" + std::to_string(e.id) + "|" + std::to_string(amount);
    } else {
      group = "2|" + std::to_string(e.id) + "|" + std::to_string(amount);
    }
    out += (out.empty() ? "" : "$") + group;
  }
  return out;
}

// Decides in three stages: a running delivery takes the click first, then the row's type, and the
// default case goes by the NPC's id. The branches that return early skip the OnClickedNPC
// broadcast at the end; the two delivery branches send it themselves.
void NPCManager::OnClickNPCView(const NPCPtr& data) {
  if (!data) return;
  const cfg::NPCSetting* row = RowOf(*data);
  if (!row) {
    state::cells::ReportBadRowOnce("TbNPC", data->settingId, "the clicked NPC has no table row; nothing happens");
    return;
  }
  auto& dialogs = DialogManager::Instance();
  auto& delivery = activities::WaiMaiManager::Instance();
  // A copy of the pointer for the callbacks to capture by value. They run after this call has
  // returned, when the reference `data` may no longer be valid.
  NPCPtr npc = data;

  // 1. A running delivery: the first order that concerns this NPC.
  if (delivery.startWaiMaiTask) {
    for (const auto& order : delivery.curWaiMaiOrder) {
      if (!order) continue;
      // yiQuCan splits an order into two stages. Once the meal is collected only the customer
      // matters; before that only the restaurant of a chosen order does. The first order that fits
      // uses up the click.
      if (order->yiQuCan && order->needWaiMaiNPC == npc) {
        dialogs.CreateDialog({MyLine("这是您要的餐")},
                             [order] { activities::WaiMaiManager::Instance().OnAccomplish(order); });
        core::EventCenter::Broadcast(core::TheEventType::OnClickedNPC, {core::BoxedValue(npc)});
        return;
      }
      if (order->haveChoosed && !order->yiQuCan && order->jieDanNPC == npc) {
        dialogs.CreatePangBai(NpcLang("这是客人点的") + NpcLang(delivery.WaiMaiName(*npc)) + NpcLang(",请及时送达。"),
                              [order] { activities::WaiMaiManager::Instance().QuCan(order); });
        core::EventCenter::Broadcast(core::TheEventType::OnClickedNPC, {core::BoxedValue(npc)});
        return;
      }
    }
  }

  const std::string des = row->Des;
  const std::string cost = row->Cost;
  const std::string gain = row->Acquire;
  auto closeOnly = Action();
  switch (static_cast<cfg::NPCType>(row->Type)) {
    case cfg::NPCType::BaoXiang:
      // Refused before the dialog opens; the count comes back with the refill in OnStartNewDay.
      if (npc->remainNum < 1) {
        Float("今天翻过垃圾桶了，请回家安排日程");
        return;
      }
      // The cost and gain texts here go to the dialog. The actual payment is made later in the
      // action, through OnNPCCost.
      dialogs.CreateDialog({Narration(des)}, {"搜刮", "算了"}, {[npc] { Instance().OnBaoXiang(npc); }, closeOnly}, cost,
                           gain);
      break;
    case cfg::NPCType::StoryNPC: {
      auto& tasks = run::TaskManager::Instance();
      if (tasks.curTaskSetting && tasks.curTaskSetting->Id == cfg::ids::kTaskStoryNpcOpensShop) npc->yingYe = true;
      // Only at the affection cap; below it the click falls through to the ordinary talk. At the
      // cap the shop dialog replaces the talk because of the return.
      if (npc->settingId == Id(cfg::NPCIDType::Karl) && npc->haoGanDu >= kMaxHaoGan) {
        dialogs.CreateDialog({NpcLine(*npc, "我这里有一些外面买不到的好东西，要看看吗？")}, {"买东西", "不了"},
                             {[npc] { OpenByName("ShopPanel", 3, {core::BoxedValue(npc)}); },
                              [npc] {
                                DialogManager::Instance().CreateDialog(
                                    {NpcLine(*npc, "如果需要随时找我，这些东西我只卖给朋友。")}, Action());
                              }});
        return;
      }
      if (npc->settingId == Id(cfg::NPCIDType::JiGe) && activities::ActivityManager::Instance().CheckIfHaveActivity(
                                                            static_cast<int32_t>(cfg::ActivityIdType::WaiMai))) {
        // Three states are told apart: already delivered today gives only a message, no delivery
        // running offers the job, and a running one offers to settle. In none of them is the
        // ordinary talk reached.
        if (!delivery.startWaiMaiTask) {
          if (Run() && Run()->todaySendWaiMai) {
            Float("今天送过外卖了");
            return;
          }
          dialogs.CreateDialog({NpcLine(*npc, "我们在招募兼职外卖员，要试试吗？")}, {"接受外卖工作", "不了"},
                               {[npc] {
                                  DialogManager::Instance().CreateDialog(
                                      {NpcLine(*npc, "那我给你派单，记得完成后找我结算。")},
                                      [] { activities::WaiMaiManager::Instance().NewWaiMaiTask(); });
                                },
                                [npc] {
                                  DialogManager::Instance().CreateDialog(
                                      {NpcLine(*npc, "如果需要外卖工作，今天随时来找我。")}, Action());
                                }});
        } else {
          dialogs.CreateDialog(
              {NpcLine(*npc, "要结算今天的外卖工作吗？")}, {"结算", "暂时不结算"},
              {[] { core::EventCenter::Broadcast(core::TheEventType::ShowWaiMaiJieSuan); }, closeOnly});
        }
        return;
      }
      // While closed, this NPC goes on to the ordinary story talk below.
      if (npc->settingId == Id(cfg::NPCIDType::AoTian) && npc->yingYe) {
        if (auto* audio = core::AuditionManager::Instance()) audio->PlayVoice(core::AudioClipType::Cat);
        dialogs.CreateDialog({Narration(des)}, {"摸摸", "算了"}, {[npc] { Instance().OnCat(npc); }, closeOnly}, cost,
                             gain);
        break;
      }
      // The same text is built again in OnSpecialStoryNPCCommunicate, which does the paying. The
      // two must be changed together, or the dialog would show another price than the one taken.
      const std::string talkCost = "2|10001|" + std::to_string(storyNPCCostXingDongLi);
      // Labels and actions belong together by position, so an extra choice has to be appended to
      // both lists.
      std::vector<std::string> labels = {"聊天", "算了"};
      std::vector<Action> actions = {
          [npc] { Instance().OnSpecialStoryNPCCommunicate(npc); },
          [npc] { core::EventCenter::Broadcast(core::TheEventType::FinishStoryNPCDialog, {core::BoxedValue(npc)}); }};
      if (npc->settingId == Id(cfg::NPCIDType::DeMiTeLi)) {
        if (FindDeMiTeLiEnding()) {
          labels.push_back("结局");
          actions.push_back([npc] { Instance().ShowDeMiTeLiEnding(npc); });
        }
      }
      dialogs.CreateDialog({NpcLine(*npc, des)}, labels, actions, talkCost, "");
      break;
    }
    case cfg::NPCType::Restaurant: dialogs.CreatePangBai("今天不需要送外卖，请关注晨报"); break;
    case cfg::NPCType::QiuYin:
      dialogs.CreateDialog({Narration(des)}, {"挖挖", "算了"}, {[npc] { Instance().OnQiuYin(npc); }, closeOnly}, cost,
                           "");
      break;
    // Types without a case of their own are told apart by the NPC's id. An id not listed below
    // opens nothing, but the click is still broadcast.
    default: {
      using N = cfg::NPCIDType;
      auto& activities = activities::ActivityManager::Instance();
      auto listed = [&activities](cfg::ActivityIdType id) {
        return activities.CheckIfHaveActivity(static_cast<int32_t>(id)) != nullptr;
      };
      auto service = [&](const char* label, Action action, const std::string& shownCost) {
        dialogs.CreateDialog({Narration(des)}, {label, "算了"}, {std::move(action), closeOnly}, shownCost, gain);
      };
      switch (static_cast<N>(npc->settingId)) {
        case N::ZuFangZhongJie:
          if (listed(cfg::ActivityIdType::ZhongJie))
            OpenByName("ZuFangZhongJiePanel", 3);
          else
            dialogs.CreatePangBai("房产中介今天不招人，请关注晨报");
          break;
        case N::Shop:
        case N::HeiShiShangRen:
        case N::YaoFang: OnOpenShop(npc); break;
        case N::PeiXunJiGou: {
          auto match = activities.CheckIfExistTypeActivity(static_cast<int32_t>(cfg::ActivityType::Match));
          // Signing up is offered only while a match is on and the run has not joined one.
          // Declining leads to the regular screen, which is also what opens directly in every
          // other case.
          if (Run() && !Run()->participatedMatchActivity && match) {
            const int32_t fee = match->matchData ? match->matchData->baoMingMoney : 0;
            const std::string feeCost = "1|" + std::to_string(kMoney) + "|" + std::to_string(fee);
            // The linked row may be absent, so the table is asked by id; if that finds nothing
            // too, the name stays blank.
            const cfg::ActivitySetting* activityRow =
                match->setting.Row() ? match->setting.Row() : Tables()->TbActivity().GetOrDefault(match->id);
            const std::string name = activityRow ? NpcLang(activityRow->Name) : std::string();
            dialogs.CreateDialog({Narration(NpcLang("要报名参加") + name + NpcLang("吗？"))}, {"报名", "算了"},
                                 {[npc, match, feeCost] {
                                    auto& self = Instance();
                                    // Payment comes before the registration, so a player who
                                    // cannot pay is not entered for the match.
                                    if (!self.OnNPCCost(npc, feeCost)) return;
                                    if (self.Run()) self.Run()->participatedMatchActivity = match;
                                    const int32_t weeks =
                                        match->matchData ? match->matchData->remainDay : match->remainDay;
                                    DialogManager::Instance().CreatePangBai(
                                        NpcLang("报名成功,比赛将于") + std::to_string(weeks) + NpcLang("周后举办"));
                                    run::TaskManager::Instance().GetAchievement(cfg::TaskType::BaoMingCanSai, "1");
                                  },
                                  [] { OpenByName("PeiXunJiGouPanel", 3); }},
                                 feeCost, "");
          } else {
            OpenByName("PeiXunJiGouPanel", 3);
          }
          break;
        }
        case N::DangPu: OnSell(npc); break;
        case N::JianShenQiCai:
          service(
              "使用", [npc] { Instance().OnUseJianShenQiCai(npc); }, cost);
          break;
        case N::MaShaJi: {
          // Drawn once and captured, so the player pays exactly the price that was shown.
          const std::string shown = MaShaJiCost(npc);
          service(
              "按摩", [npc, shown] { Instance().OnMaShaJi(npc, shown); }, shown);
          break;
        }
        case N::ZengFuSi:
          // OnStartNewDay sets this flag for the temple from the day's activities.
          if (npc->yingYe)
            OpenByName("SiMiaoPanel", 3, {core::BoxedValue(npc)});
          else
            dialogs.CreatePangBai("增福寺今日不对外开放，请关注晨报");
          break;
        case N::MaTou:
          if (listed(cfg::ActivityIdType::MaTou))
            OpenByName("FishingPanel", 3);
          else
            dialogs.CreatePangBai("码头今天没开放，请关注晨报");
          break;
        case N::XiYuZhongXin:
          service(
              "按摩", [npc, cost] { Instance().OnMaShaJi(npc, cost); }, cost);
          break;
        case N::GongMu:
          service(
              "进去探索", [npc] { Instance().OnSearchGongMu(npc); }, cost);
          break;
        case N::ChangYi:
          service(
              "休息", [npc] { Instance().OnChangYi(npc); }, cost);
          break;
        case N::SmallGame: {
          // The description may hold several alternative lines, one of which is picked at random.
          // If it yields no parts, the whole text is used.
          const auto parts = cfg::readers::ReadTextList(des);
          const std::string line =
              parts.empty()
                  ? des
                  : parts[static_cast<std::size_t>(core::RandomManager::Next(0, static_cast<int>(parts.size())))];
          dialogs.CreateDialog({Narration(line)}, {"玩游戏", "算了"},
                               {[npc] { Instance().OnSmallGame(npc); }, closeOnly}, cost, gain);
          break;
        }
        default: break;
      }
      break;
    }
  }
  core::EventCenter::Broadcast(core::TheEventType::OnClickedNPC, {core::BoxedValue(npc)});
}

// ---- story talks and long stories

std::vector<const cfg::NPCStorySetting*> NPCManager::FindStorySettingListById(int32_t npcId) const {
  std::vector<const cfg::NPCStorySetting*> out;
  if (!Tables()) return out;
  // Rows with a blank HaoGan cell are left out, as the talk chooses its stories by the affection
  // range.
  for (const auto* row : Tables()->TbNPCStory().DataList())
    if (row->NpcId == npcId && !cfg::readers::IsBlank(row->HaoGan)) out.push_back(row);
  return out;
}

std::vector<DialogData> NPCManager::TalkLines(const NPCPtr& npc, const std::string& content) const {
  std::vector<DialogData> lines;
  auto script = cfg::readers::ReadStoryScript(content);
  if (!script) return lines;
  for (const auto& line : script->lines) {
    // In a talk there are two voices: anything not marked as the player is spoken by the NPC.
    // LongStoryLines differs, treating unknown speakers as narration and using the run's own
    // player speaker.
    if (line.speaker == cfg::readers::StorySpeaker::kTalkPlayer) {
      auto me = state::Make<state::DialogP>();
      me->isMe = true;
      lines.emplace_back(me, line.text, me);
    } else {
      lines.push_back(NpcLine(*npc, line.text));
    }
  }
  return lines;
}

std::vector<DialogData> NPCManager::LongStoryLines(const NPCPtr& npc, const std::string& content) const {
  std::vector<DialogData> lines;
  auto script = cfg::readers::ReadStoryScript(content);
  if (!script) return lines;
  const state::SingleGameData* run = Run();
  for (const auto& line : script->lines) {
    if (line.speaker == cfg::readers::StorySpeaker::kLongStoryNpc)
      lines.push_back(NpcLine(*npc, line.text));
    else if (line.speaker == cfg::readers::StorySpeaker::kLongStoryPlayer)
      lines.emplace_back(run ? run->myP : nullptr, line.text, run ? run->myP : nullptr);
    else
      lines.push_back(Narration(line.text));
    // Every line names a background, taking the default when the script gives none.
    lines.back().changeBg = line.background.empty() ? std::string(cfg::readers::kLongStoryBackground) : line.background;
  }
  return lines;
}

void NPCManager::OnSpecialStoryNPCCommunicate(const NPCPtr& npc) {
  const cfg::NPCSetting* row = npc ? RowOf(*npc) : nullptr;
  if (!row) return;
  // The limit is tested before the payment, so a tired NPC costs nothing.
  if (npc->todayUseNum >= row->MaxUseNumPerDay) {
    ui::PanelManager::Instance().OpenFloatWindow(NpcLang(row->Name) + NpcLang("似乎有点累了，还是不要打搅了"));
    return;
  }
  const std::string cost = "2|10001|" + std::to_string(storyNPCCostXingDongLi);
  if (!OnNPCCost(npc, cost)) return;
  npc->todayUseNum += 1;
  storyProcessing = true;
  std::vector<const cfg::NPCStorySetting*> candidates;
  for (const auto* story : FindStorySettingListById(npc->settingId)) {
    // The value is optional twice over: the outer layer is empty when the cell does not read, the
    // inner one when it holds no range, and either drops the story. Both ends count, so a range of
    // 25 to 49 fits at 49 but not at 50.
    auto range = state::cells::Read(cfg::readers::ReadTalkAffection(*story), "TbNPCStory", story->Id);
    if (range && *range && npc->haoGanDu >= (*range)->min && npc->haoGanDu <= (*range)->max)
      candidates.push_back(story);
  }
  auto& dialogs = DialogManager::Instance();
  if (candidates.empty()) {
    dialogs.CreateDialog({NpcLine(*npc, "我的剧情还在开发中噢！")}, Action());
    return;
  }
  const auto* story =
      candidates[static_cast<std::size_t>(core::RandomManager::Next(0, static_cast<int>(candidates.size())))];
  auto lines = TalkLines(npc, story->Content);
  run::TaskManager::Instance().GetAchievement(cfg::TaskType::TalkToNPCNum, "1");
  dialogs.CreateDialog(
      std::move(lines),
      [npc] {
        auto& self = Instance();
        // Affection is added before the bond payout, so a bond unlocked by this very talk already
        // pays for it.
        self.NPCHaoGanAdd(npc, 1);
        state::ReputationManager::Instance().AddReputation(self.storyNPCAddMingSheng);
        self.NPCDialogBeiDong(npc);
        core::EventCenter::Broadcast(core::TheEventType::FinishStoryNPCDialog, {core::BoxedValue(npc)});
      },
      cost, "");
}

void NPCManager::CheckNPCLongStory() {
  state::SingleGameData* run = Run();
  if (!run) return;
  engine::log::Debug("NPCManager.CheckNPCLongStory: day {}", run->day);
  for (const auto& npc : run->npcList) {
    if (!npc || !IsType(RowOf(*npc), cfg::NPCType::StoryNPC)) continue;
    // At most one story starts per call. Its phase stays queued until the closing callback in
    // ShowNPCLongStory removes it, whereas a phase with nothing to play is erased here, which is
    // what lets the loop move on.
    while (!npc->nextAppearLongStoryHaoGanList.empty()) {
      const int32_t phase = npc->nextAppearLongStoryHaoGanList.front();
      if (ShowNPCLongStory(npc, phase)) return;
      engine::log::Info("CheckNPCLongStory: NPC {} has no long story for phase {}; the phase is dropped",
                        npc->settingId, phase);
      std::erase(npc->nextAppearLongStoryHaoGanList, phase);
    }
  }
}

// False means that nothing was started, and CheckNPCLongStory then discards the phase. A gift that
// is missing or does not read does not stop the story; only the item is left out.
bool NPCManager::ShowNPCLongStory(const NPCPtr& npc, int32_t haoGan) {
  if (!npc) return false;
  const cfg::NPCStorySetting* story = cfg::DataTable::FindLongStorySetting(npc->settingId, haoGan);
  if (!story) return false;
  auto lines = LongStoryLines(npc, story->Content);
  if (lines.empty()) {
    state::cells::ReportBadRowOnce("TbNPCStory", story->Id, "the long story has no lines to play");
    return false;
  }
  auto gift = state::cells::Read(cfg::readers::ReadLongStoryGift(*story), "TbNPCStory", story->Id);
  DialogManager::Instance().CreateDialog(std::move(lines), [npc, haoGan, gift] {
    state::ReputationManager::Instance().AddReputation(10);
    if (gift) {
      auto item = state::Make<state::ItemData>();
      item->settingId = gift->id;
      item->itemSetting.SetId(gift->id);
      item->num = gift->amount;
      state::ItemManager::Instance().GetItemWithAwardPanel({item});
    }
    // This entry keeps NPCHaoGanAdd from queueing the phase again. It is written in the closing
    // callback together with the removal from the queue, so a story that was not finished remains
    // queued.
    if (!Has(npc->gotItemLongStoryHaoGanList, haoGan)) npc->gotItemLongStoryHaoGanList.push_back(haoGan);
    std::erase(npc->nextAppearLongStoryHaoGanList, haoGan);
  });
  core::EventCenter::Broadcast(core::TheEventType::ChangeDialogBG,
                               {core::BoxedValue(std::string(cfg::readers::kLongStoryBackground))});
  return true;
}

void NPCManager::ShowStoryNPCDialog(const std::vector<DialogData>& /*dialogList*/) {}

// ---- services

bool NPCManager::LimitReached(const state::NPCData& npc, int32_t limit, const std::string& message) {
  // With a limit of 3 the uses numbered 0, 1 and 2 pass and the next is refused. The message is
  // shown from here, so a caller only has to stop.
  if (npc.todayUseNum < limit) return false;
  Float(message);
  return true;
}

std::string NPCManager::RandomFinishLine(const cfg::NPCSetting& row) {
  const auto parts = cfg::readers::ReadTextList(row.FinishDialog);
  // A row without finish lines gives an empty text, which OnNPCGet takes as having no line to show
  // first.
  if (parts.empty()) return "";
  return parts[static_cast<std::size_t>(core::RandomManager::Next(0, static_cast<int>(parts.size())))];
}

void NPCManager::CommonService(const NPCPtr& npc, int32_t limit, const std::string& limitMessage,
                               const std::string& cost, bool count, bool narration, Action end) {
  const cfg::NPCSetting* row = npc ? RowOf(*npc) : nullptr;
  if (!row) return;
  // An empty message switches the limit off altogether, whatever number is passed. The order of
  // limit, payment, count and gain means that a refused service neither costs nor counts.
  if (!limitMessage.empty() && LimitReached(*npc, limit, limitMessage)) return;
  if (!OnNPCCost(npc, cost)) return;
  if (count) npc->todayUseNum += 1;
  // The empty gain text stands for the row's Acquire cell. `end` runs after the dialogs, or at
  // once if there is nothing to show.
  OnNPCGet(npc, "", narration ? RandomFinishLine(*row) : std::string(), std::move(end));
}

void NPCManager::AfterService(const NPCPtr& npc, bool chest) {
  auto& scenes = GameSceneManager::Instance();
  // Outdoors each use may bring an encounter right away, with searching a chest passed as a
  // different reason than other services. Inside a building the use is only counted, for the check
  // made on leaving.
  if (!scenes.EnterInside()) {
    scenes.CheckIfMeetEnemy(npc ? npc->belongScene : core::SceneType::None, Action(),
                            chest ? MapActionType::SouGua : MapActionType::Others);
    return;
  }
  auto& map = MapManager::Instance();
  if (chest)
    map.insideOpenBoxNum += 1;
  else
    map.useInsideNPCNum += 1;
}

void NPCManager::OnOpenShop(const NPCPtr& npc) { OpenByName("ShopPanel", 2, {core::BoxedValue(npc)}); }

void NPCManager::OnSell(const NPCPtr& /*npc*/) { OpenByName("SellPanel", 2); }

// Pays the text it is given instead of looking up the row's cost, so a discounted price holds. Two
// NPCs share this method, and only one of them passes a discounted text.
void NPCManager::OnMaShaJi(const NPCPtr& npc, const std::string& costStr) {
  const cfg::NPCSetting* row = npc ? RowOf(*npc) : nullptr;
  if (!row) return;
  CommonService(npc, row->MaxUseNumPerDay, "今天已经来过了", costStr, true, true,
                [npc] { Instance().AfterService(npc, false); });
}

void NPCManager::OnUseJianShenQiCai(const NPCPtr& npc) {
  // The empty message turns off the daily limit, and the use is not counted either; only the row's
  // cost restrains it.
  CommonService(npc, 0, "", "", false, true, [npc] { Instance().AfterService(npc, false); });
}

void NPCManager::OnChangYi(const NPCPtr& npc) {
  const cfg::NPCSetting* row = npc ? RowOf(*npc) : nullptr;
  if (!row) return;
  CommonService(npc, row->MaxUseNumPerDay, "今天已经休息过了", "", true, true,
                [npc] { Instance().AfterService(npc, false); });
}

void NPCManager::OnCat(const NPCPtr& npc) {
  const cfg::NPCSetting* row = npc ? RowOf(*npc) : nullptr;
  if (!row) return;
  // Raised in a local copy, as the table row is shared: a limit of 2 with a talent value of 1
  // allows 3 strokes for this NPC.
  int32_t limit = row->MaxUseNumPerDay;
  const auto catLover = static_cast<int32_t>(cfg::TalentIDType::ChanShiGuan);
  if (run::TalentManager::Instance().CheckIfHaveTalent(catLover)) {
    const auto* talent = Tables()->TbTalent().GetOrDefault(catLover);
    limit += talent ? static_cast<int32_t>(state::cells::Integer(talent->Param1)) : 0;
  }
  if (LimitReached(*npc, limit, "摸太久了，猫猫有点烦了")) return;
  if (!OnNPCCost(npc, "")) return;
  npc->todayUseNum += 1;
  // The empty callback means no AfterService, so stroking neither risks an encounter nor counts as
  // a use inside a building.
  OnNPCGet(npc, "", RandomFinishLine(*row), Action());
  run::TaskManager::Instance().GetAchievement(cfg::TaskType::MoMao, "1");
}

void NPCManager::OnDaFan(const NPCPtr& npc, const std::string& costStr) {
  // The limit is fixed at one a day and does not come from the row.
  CommonService(npc, 1, "今天已经打过饭了", costStr, true, true, Action());
}

void NPCManager::OnAKu(const NPCPtr& npc) {
  const cfg::NPCSetting* row = npc ? RowOf(*npc) : nullptr;
  if (!row) return;
  // Without narration the row's finish lines are skipped and only the summary of the gains
  // appears.
  CommonService(npc, row->MaxUseNumPerDay, "今天打太多针了", "", true, false, Action());
}

void NPCManager::OnBaoXiang(const NPCPtr& npc) {
  const cfg::NPCSetting* row = npc ? RowOf(*npc) : nullptr;
  if (!row) return;
  if (npc->remainNum <= 0) {
    Float("里面已经是空的了");
    return;
  }
  // Only a test; the payment follows in OnReallyOpenBaoXiang, after the check that the chest has
  // any contents.
  if (!CheckIfNPCCostEnough(npc, "")) return;
  // A chest without rows opens nothing and is not paid for.
  const bool hasRows = std::any_of(Tables()->TbBaoXiang().DataList().begin(), Tables()->TbBaoXiang().DataList().end(),
                                   [id = npc->settingId](const auto* r) { return r->BaoXiangType == id; });
  if (!hasRows) {
    engine::log::Error("OnBaoXiang: chest NPC {} has no TbBaoXiang rows; nothing is searched", npc->settingId);
    return;
  }
  OnReallyOpenBaoXiang(npc);
  core::EventCenter::Broadcast(core::TheEventType::OnLeaveNPCByData, {core::BoxedValue(npc)});
  const int32_t k = static_cast<int32_t>(state::cells::Integer(row->Param2));
  auto* audio = core::AuditionManager::Instance();
  // Param2 is an offset from the first chest sound, so the code relies on four consecutive enum
  // values. An offset of 2 plays the third; anything outside 0 to 3 stays silent.
  if (audio && k >= 0 && k <= 3)
    audio->PlayVoice(static_cast<core::AudioClipType>(static_cast<int32_t>(core::AudioClipType::BaoXiang_ZaWuDui) + k));
}

void NPCManager::OnReallyOpenBaoXiang(const NPCPtr& npc) {
  if (!npc || !OnNPCCost(npc, "")) return;
  npc->todayUseNum += 1;
  // AfterService is passed as the callback, marked as a chest, so the encounter check waits until
  // the opening reports back.
  BaoXiangManager::Instance().OnOpenBaoXiang(npc->settingId, false, [npc] { Instance().AfterService(npc, true); });
  // At 0 both the click and OnBaoXiang refuse, until the refill countdown in OnStartNewDay sets it
  // to 1 again.
  npc->remainNum -= 1;
  run::TaskManager::Instance().GetAchievement(cfg::TaskType::ShiHuangZhe, "1");
}

void NPCManager::OnQiuYin(const NPCPtr& npc) {
  // One dig a day, refused without a message.
  if (!npc || npc->todayUseNum > 0) return;
  if (!OnNPCCost(npc, "")) return;
  npc->todayUseNum += 1;
  auto worms = state::Make<state::ItemData>();
  const auto id = static_cast<int32_t>(cfg::ItemIdType::QiuYin);
  worms->settingId = id;
  worms->itemSetting.SetId(id);
  // The upper bound is left out, so one dig gives 1, 2 or 3.
  worms->num = core::RandomManager::Next(1, 4);
  state::ItemManager::Instance().GetItemWithAwardPanel({worms});
  // Hidden after the dig; the next daily roll decides whether the spot shows again.
  HideNPC(npc);
}

void NPCManager::OnSearchGongMu(const NPCPtr& npc) {
  const cfg::NPCSetting* row = npc ? RowOf(*npc) : nullptr;
  if (!row) return;
  // All four cells are read before the limit and the payment, so a broken row cannot take the
  // player's goods and then fail halfway.
  auto chance = state::cells::Read(cfg::readers::ReadPercent(row->Param2), "TbNPC", row->Id);
  auto loss = state::cells::Read(cfg::readers::ReadGraveSanityLoss(*row), "TbNPC", row->Id);
  auto texts = state::cells::Read(cfg::readers::ReadFinishDialog(*row, true), "TbNPC", row->Id);
  auto prize = state::cells::Read(cfg::readers::ReadInt(row->Param3), "TbNPC", row->Id);
  if (!chance || !loss || !texts || !prize) return;  // reported; nothing is paid
  if (LimitReached(*npc, row->MaxUseNumPerDay, "今天已经搜索过公墓了")) return;
  if (!OnNPCCost(npc, "")) return;
  npc->todayUseNum += 1;
  // Draws run from 0 to 99, so a chance of 30 succeeds on 0 to 29. Sanity is lost either way: the
  // smaller amount on success and the larger on failure.
  const bool success = core::RandomManager::Next(0, 100) < *chance;
  const int32_t sanLoss = success ? loss->min : loss->max;
  const auto san = static_cast<int32_t>(cfg::PropertyIdType::San);
  state::PropertyManager::Instance().DeRealProperty(san, sanLoss);
  const auto& group = success ? texts->success : texts->failure;
  const std::string text =
      group.empty() ? std::string()
                    : group[static_cast<std::size_t>(core::RandomManager::Next(0, static_cast<int>(group.size())))];
  const auto* sanRow = Tables()->TbProperty().GetOrDefault(san);
  // Each fixed part in the player's language; the sanity name as the table writes it.
  const std::string line =
      NpcLang(text) + "(" + (sanRow ? std::string(sanRow->Name) : std::string()) + "-" + std::to_string(sanLoss) + ")";
  DialogManager::Instance().CreatePangBai(line, [npc] { Instance().AfterService(npc, false); });
  if (!success) return;
  state::List<state::Ptr<state::ItemData>> award;
  auto add = [&award](int32_t id) {
    auto item = state::Make<state::ItemData>();
    item->settingId = id;
    item->itemSetting.SetId(id);
    item->num = 1;
    award.push_back(item);
  };
  add(*prize);
  const auto robber = static_cast<int32_t>(cfg::TalentIDType::DaoMuZhe);
  auto& talents = run::TalentManager::Instance();
  if (talents.CheckIfHaveTalent(robber)) {
    const auto* talent = Tables()->TbTalent().GetOrDefault(robber);
    const auto p = talent ? state::cells::Integer(talent->Param1) : 0;
    // The talent's value is a percentage for one extra item beside the prize, and the talent is
    // reported as used only when this draw succeeds.
    if (core::RandomManager::Next(0, 100) < p) {
      add(static_cast<int32_t>(cfg::ItemIdType::JinTiao));
      talents.OnTalentFunction(robber);
    }
  }
  state::ItemManager::Instance().GetItemWithAwardPanel(award);
  run::AchivementManager::Instance().GetAchievement(run::AchievementType::BenJuGetGongPin);
}

void NPCManager::OnSmallGame(const NPCPtr& npc) {
  if (!npc || !OnNPCCost(npc, "")) return;
  npc->todayUseNum += 1;
  Action after = [npc] { Instance().AfterService(npc, false); };
  // `after` is handed over twice: inside the arguments for a screen that opens, and as the
  // fallback that runs at once if the screen is not built. Either way the follow-up of the visit
  // has a path to run.
  OpenByName("SmallGamePanel", 3, {core::BoxedValue(after)}, after);
}

void NPCManager::OnSuanMing(const NPCPtr& npc) {
  const cfg::NPCSetting* row = npc ? RowOf(*npc) : nullptr;
  if (!row) return;
  auto chance = state::cells::Read(cfg::readers::ReadInt(row->Param1), "TbNPC", row->Id);
  auto texts = state::cells::Read(cfg::readers::ReadFinishDialog(*row, true), "TbNPC", row->Id);
  if (!chance || !texts) return;
  if (LimitReached(*npc, row->MaxUseNumPerDay, "今天已经来过了")) return;
  if (!OnNPCCost(npc, "")) return;
  npc->todayUseNum += 1;
  int32_t t = *chance;
  const auto shill = static_cast<int32_t>(cfg::TalentIDType::GouTuo);
  auto& talents = run::TalentManager::Instance();
  if (talents.CheckIfHaveTalent(shill)) {
    // Doubles the chance for this visit only: 20 becomes 40.
    t *= 2;
    talents.OnTalentFunction(shill);
  }
  int32_t b = core::RandomManager::Next(0, 100);
  // A guard against long bad luck. Each failure adds 25, so after four in a row the value is 100
  // and the fifth draw is forced to 0, which wins against any positive chance. A win also resets
  // the count.
  if (npc->xingYunZhi >= 100) {
    npc->xingYunZhi = 0;
    b = 0;
  }
  auto pick = [](const std::vector<std::string>& group) {
    return group.empty()
               ? std::string()
               : group[static_cast<std::size_t>(core::RandomManager::Next(0, static_cast<int>(group.size())))];
  };
  if (b < t) {
    npc->xingYunZhi = 0;
    DialogManager::Instance().CreatePangBai(pick(texts->success), [] {
      auto money = state::Make<state::ItemData>();
      money->settingId = kMoney;
      money->itemSetting.SetId(kMoney);
      money->num = 100;
      state::ItemManager::Instance().GetItemWithAwardPanel({money});
    });
  } else {
    npc->xingYunZhi += 25;
    DialogManager::Instance().CreatePangBai(pick(texts->failure));
  }
  // Sent for both outcomes, but not for a visit refused by the limit or the payment.
  core::EventCenter::Broadcast(core::TheEventType::OnSuanMing);
}

void NPCManager::OnDaZhen(const NPCPtr& npc) {
  const cfg::NPCSetting* row = npc ? RowOf(*npc) : nullptr;
  state::SingleGameData* run = Run();
  if (!row || !run) return;
  if (LimitReached(*npc, row->MaxUseNumPerDay, "今天打太多针了")) return;
  auto& buffs = state::BuffManager::Instance();
  std::vector<state::Ptr<state::BuffData>> curable;
  // The curable buffs are gathered into a separate list, so that the removal below does not happen
  // while the run's dictionary is being walked.
  for (auto& [id, buff] : run->buffDic) {
    const cfg::BuffSetting* buffRow = buff ? buffs.RowOf(*buff) : nullptr;
    if (buffRow && buffRow->CanDaZhenCured) curable.push_back(buff);
  }
  if (!OnNPCCost(npc, "")) return;
  npc->todayUseNum += 1;
  std::string narration = row->FinishDialog;
  // With nothing to cure the visit still goes on: it is paid and counted, grants the row's gain
  // and shows the row's own finish text.
  if (!curable.empty()) {
    const auto& cured =
        curable[static_cast<std::size_t>(core::RandomManager::Next(0, static_cast<int>(curable.size())))];
    const cfg::BuffSetting* buffRow = buffs.RowOf(*cured);
    const std::string name = buffRow ? NpcLang(buffRow->Name) : std::string();
    // `curable` holds its own pointer to the buff, so `cured` stays usable even after the run has
    // let go of it. One buff, picked at random, is cured per visit.
    buffs.RemoveBuff(cured->id);
    narration = NpcLang("已治愈") + NpcLang("：") + name;
  }
  OnNPCGet(npc, "", narration, Action());
}

}  // namespace world
