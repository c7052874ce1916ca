#pragma once
// The run's NPCs: their records, presence, affection, services and bonds.
//
// Every NPC row of the table has one record in the run's npcList. Init links a loaded run to the
// table (records of removed rows go, new rows get a record); OnStartNewDay re-rolls presence,
// opening and the chests at each day start. Affection (haoGanDu) grows through NPCHaoGanAdd,
// which queues long-story phases and unlocks the child's lessons. Costs and gains are
// CostAcquireString texts: a blank text stands for the row's Cost or Acquire.
//
// A cell that does not read is reported once (table, row, what) and its part is skipped: the
// re-roll goes on for every other NPC, a cost or gain group that does not read is neither
// checked, paid nor given.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "config/graph/CommonNode.h"
#include "config/graph/NewNodeGraph.h"
#include "config/ids/NpcIds.h"
#include "config/readers/CostAcquireString.h"
#include "core/CommonInstance.h"
#include "state/AccountHolder.h"
#include "state/records/SavedEnums.h"
#include "world/DialogData.h"

namespace world {

class NPCManager : public core::CommonInstance<NPCManager>, public state::AccountHolder {
  friend class core::CommonInstance<NPCManager>;
  NPCManager() = default;

 public:
  using Action = std::function<void()>;
  using NPCPtr = state::Ptr<state::NPCData>;

  // Names of stored preference keys for story events; nothing reads or writes them yet.
  std::string key_lanXiangAppear = "key_lanXiangAppear";
  std::string key_jianYiYongWei = "key_jianYiYongWei";
  std::string key_10043_56 = "key_10043_56";
  std::string key_meiYaTouYao = "key_meiYaTouYao";
  std::string key_deDaoMeiYaDeYao = "key_deDaoMeiYaDeYao";
  std::string key_30dayMeiYaJiuHuChe = "key_30dayMeiYaJiuHuChe";
  std::string key_meiYaHaoGan1 = "key_meiYaHaoGan1";
  std::string key_tieChuangLei = "key_tieChuangLei";
  std::string key_zhuaBuGuiAn = "key_zhuaBuGuiAn";

  // The affection phases at which a story NPC's long story becomes due.
  std::vector<int32_t> haoGanPhase{cfg::ids::kLongStoryStages.begin(), cfg::ids::kLongStoryStages.end()};
  // The story graph last looked up for a forced NPC dialog.
  std::shared_ptr<const cfg::NewNodeGraph> curNodeGraph;
  // The dialog screen's skip: set by its skip button, cleared when a skip reaches a choice and
  // when the dialog background closes.
  bool jumpStory = false;
  // A story talk is being told (the skip button works only then); cleared when the dialog
  // background closes.
  bool storyProcessing = false;
  // Action points (property 10001) a story talk costs, and the reputation a finished one gives.
  int32_t storyNPCCostXingDongLi = 2;
  int32_t storyNPCAddMingSheng = 2;

  // Caches the account; with a run: every record's dialogP.isMe cleared, records whose row the
  // table lacks dropped (last to first), and a new record (NPCData::Init) appended for every row
  // without one, in table order. The rows themselves are linked when the save loads.
  void Init() override;

  // ---- the daily re-roll (run start and day end)
  // For each record in npcList order: today's uses back to 0; a departure due today; presence
  // (tomorrowDisappeard and disappeard hide, ShowRate 0 or less shows, else shown when
  // Next(0, 100) < ShowRate; Abandon always hides); NPC 10026's gossip lines; the cat 10060 open
  // when Next(0, 100) >= 50; the temple 10010 open while its activity is listed; remainDay down
  // by 1; a chest's countdown, refilled with a wait of Next(a, b + 1) days from Param5 a|b.
  void OnStartNewDay();

  // ---- lookups
  // The first npcList record of that row id; null when the run has none.
  NPCPtr FindNPCData(int32_t settingId) const;
  // The record's row: its link, else the table's row of its id; null when neither exists.
  const cfg::NPCSetting* RowOf(const state::NPCData& npc) const;
  // The affection level 0 to 4 (below 25, 25 to 49, 50 to 74, 75 to 99, 100) and its name.
  int32_t FindHaoGanDuIndex(const state::NPCData& npc) const;
  std::string haoGanDuStr(const state::NPCData& npc) const;

  // ---- affection
  // Raises affection and returns the amount added before the cap at 100: a female NPC with
  // talent 10021 gains res x (1 + Param1 / 100), truncated in single precision; a notice names
  // the NPC and the gain; at 100 both bond task counters count (at every gain at 100); a story
  // NPC queues each reached phase not yet queued nor rewarded; lessons unlock; NPCHaoGanChange.
  int32_t NPCHaoGanAdd(const NPCPtr& npc, int32_t res);
  // Story NPCs: the lessons of Param1 whose affection need in Param2 is reached, walked from the
  // last down to the first and ended by an id of 0 or less; a lesson the child has is skipped. A
  // row with a non-blank Param4 carries bond tiers there and no lessons.
  void TryUnlockNPCLesson(const NPCPtr& npc);

  // ---- presence
  void HideNPC(const NPCPtr& npc);        // hide, HideNPC posted
  void DisappearNPC(const NPCPtr& npc);   // disappeard, OnDisappearNPC posted
  void ShowNPC(const NPCPtr& npc);        // OnShowNPC posted with the record
  void AppearNPC(int32_t settingId);      // shown again; an id without a record is logged
  void TaskAppearNPC(int32_t settingId);  // as AppearNPC; the cat 10060 also opens
  // Story NPCs are away during an endless run and the newbie run.
  bool IfNPCShowTimeValid(const state::NPCData& npc) const;
  bool IfNPCFunctionalTimeValid(const state::NPCData& npc) const;

  // ---- story keys (npcKeysList holds each at most once)
  void GetKey(const std::vector<state::NPCKey>& keyList);
  bool CheckIfSatisfyKeys(const std::vector<state::NPCKey>& keys) const;
  // The story-graph node of NPC 10090's ending that the held keys pick; "" for none.
  std::string DeMiTeLiBaDeErResult() const;
  // The node of NPC 10090's loaded story graph that DeMiTeLiBaDeErResult names, when its result
  // ends the run (a TbResult row with FinishGame); null otherwise, with one log line.
  const cfg::CommonNode* FindDeMiTeLiEnding() const;
  // The ending offer of NPC 10090: the ending node's lines as a plain dialog (the graph's
  // speakers: the NPC, the player, narration, another NPC of the run), then OnNPCResult with the
  // node's result. False (nothing shown) without an ending node.
  bool ShowDeMiTeLiEnding(const NPCPtr& npc);
  // Counts a use of the NPC today, marks a story as told, takes the NPC's story graph
  // (curNodeGraph) and looks the node up; nothing is done with it. A missing graph is logged.
  void ForceShowNPCDialog(int32_t npcId, const std::string& nodeId);

  // ---- costs and gains
  // Whether the player can pay the cost (blank: the row's Cost). The first group that cannot be
  // paid opens a float window "<name>不足" and gives false.
  bool CheckIfNPCCostEnough(const NPCPtr& npc, const std::string& param);
  // Checks every group, then pays them all; false (nothing paid) when the check fails.
  bool OnNPCCost(const NPCPtr& npc, const std::string& param);
  // Grants the gain (blank: the row's Acquire); a four-value group gives Next(min, max). Then a
  // narration of afterUseDialogStr (when not blank) and a narration of what was gained (when
  // anything was), the callback after the last of them. Always true.
  bool OnNPCGet(const NPCPtr& npc, const std::string& acquireStr, const std::string& afterUseDialogStr,
                Action finishCallBack);
  // The groups of a cost or gain text that read, in written order; a group that does not is
  // reported once under the NPC's row and left out.
  std::vector<cfg::readers::CostAcquireEntry> ReadCostGroups(const state::NPCData* npc, const std::string& text,
                                                             bool gain) const;

  // ---- results
  // Ends the run on a result that FinishGame marks (passed unless its ResLevel is Bad); any
  // other result, or one without a TbResult row, changes nothing.
  void OnNPCResult(const NPCPtr& npc, state::ResultType result);

  // ---- click dispatch
  // Every interaction with an NPC: a running delivery's first matching order, else by the
  // NPC's kind, else by its id; then OnClickedNPC (not for an empty chest nor the branches that
  // stop). The dialogs' handlers keep the record and the cost they showed.
  void OnClickNPCView(const NPCPtr& data);
  // NPC 10009's cost with talent 10069: each item group's amount lowered by r percent, r drawn
  // from the talent's Param1 range per group; other groups as property groups "2|id|n".
  std::string MaShaJiCost(const NPCPtr& npc);

  // ---- story talks and long stories
  // A paid talk drawn from the NPC's talk rows of its affection; at its end affection +1,
  // reputation + storyNPCAddMingSheng and FinishStoryNPCDialog.
  void OnSpecialStoryNPCCommunicate(const NPCPtr& npc);
  // The talk rows of the NPC (HaoGan not blank), in table order.
  std::vector<const cfg::NPCStorySetting*> FindStorySettingListById(int32_t npcId) const;
  // The day-start step: the first story NPC in npcList order with a queued phase plays the
  // first of them. A queued phase without its row is dropped (logged) and the walk goes on.
  void CheckNPCLongStory();
  // Plays the long story of that phase; at its end reputation +10, the row's gift, the phase
  // rewarded and no longer queued. False when the NPC has no row for the phase.
  bool ShowNPCLongStory(const NPCPtr& npc, int32_t haoGan);
  // Nothing to do: the graph player shows its own lines.
  void ShowStoryNPCDialog(const std::vector<DialogData>& dialogList);

  // ---- services
  void OnOpenShop(const NPCPtr& npc);
  void OnSell(const NPCPtr& npc);
  void OnBaoXiang(const NPCPtr& npc);
  void OnReallyOpenBaoXiang(const NPCPtr& npc);
  void OnQiuYin(const NPCPtr& npc);
  void OnSearchGongMu(const NPCPtr& npc);
  void OnMaShaJi(const NPCPtr& npc, const std::string& costStr);
  void OnUseJianShenQiCai(const NPCPtr& npc);
  void OnCat(const NPCPtr& npc);
  void OnChangYi(const NPCPtr& npc);
  void OnSmallGame(const NPCPtr& npc);
  void OnDaFan(const NPCPtr& npc, const std::string& costStr);
  void OnSuanMing(const NPCPtr& npc);
  void OnDaZhen(const NPCPtr& npc);
  void OnAKu(const NPCPtr& npc);
  // After a service: outside a building the danger check of the NPC's place (SouGua for a chest,
  // else Others); inside, the building's counter of chests or of NPC uses.
  void AfterService(const NPCPtr& npc, bool chest);

  // ---- bonds
  // The run holds the bond passive (npcBeiDongList).
  bool CheckIfHaveBeiDong(state::NPCHaoGanBeiDongType type) const;
  // Grants every tier of the NPC's bond row that its affection has reached and the run does not
  // hold: a record line and a notice each; BaiXue4 also grants a talent the run lacks (none
  // left: the bond alone, logged).
  void TryGetNPCBeiDong(const NPCPtr& npc);
  // NPC 10089's passive after a finished talk: BaDeEr1 +2 sanity, BaDeEr2 30 money.
  void NPCDialogBeiDong(const NPCPtr& npc);

 private:
  // The daily limit reached (a float window of the message); false when the NPC may serve.
  bool LimitReached(const state::NPCData& npc, int32_t limit, const std::string& message);
  // One of FinishDialog's '|' parts, drawn uniformly; "" when it has none.
  std::string RandomFinishLine(const cfg::NPCSetting& row);
  // The common template: limit, pay, count, the gain with a narration, then the end.
  void CommonService(const NPCPtr& npc, int32_t limit, const std::string& limitMessage, const std::string& cost,
                     bool count, bool narration, Action end);
  std::vector<DialogData> TalkLines(const NPCPtr& npc, const std::string& content) const;
  std::vector<DialogData> LongStoryLines(const NPCPtr& npc, const std::string& content) const;
};

}  // namespace world
