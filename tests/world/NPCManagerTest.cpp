// The NPC manager over table rows with scripted draws: linking a loaded run, the daily re-roll,
// affection with its talent, cap, phases and lessons, the story keys, and the costs and gains.
#include <algorithm>

#include "NpcWorld.h"
#include "child/StudyManager.h"
#include "config/enums/TaskType.h"
#include "run/TalentManager.h"
#include "run/TaskManager.h"
#include "state/RoleManager.h"
#include "ui/OnlyOkHintPanel.h"

namespace world::testing {
namespace {

using core::TheEventType;
using state::NPCKey;

// Adds nothing to NpcWorld; it gives these tests a suite name of their own.
class NpcTest : public NpcWorld {};

// Lists the record ids in run order, which lets a test compare both the members and their order at
// once.
std::vector<int32_t> Ids(const state::SingleGameData& run) {
  std::vector<int32_t> ids;
  for (const auto& npc : run.npcList) ids.push_back(npc->settingId);
  return ids;
}

// ---- linking

TEST_F(NpcTest, InitKeepsKnownRecordsDropsRemovedRowsAndAddsNewOnesInTableOrder) {
  // The usual Open() is not used here: the saved run has to exist before the managers start, so
  // the tables, account and managers are set up one by one.
  NpcTables();
  auto error = tables.Load();
  ASSERT_FALSE(error.has_value()) << error->ToString();
  // A saved run: 10046 with its progress, a row the table has lost, 10061 marked as the player.
  account = state::Make<state::GameInfo>();
  account->singleGameData = state::Make<state::SingleGameData>();
  run = account->singleGameData.get();
  // Builds a record as loading would leave it: the setting holds an id and no row yet. The isMe
  // mark is set on purpose, since Init has to clear it.
  auto keep = [&](int32_t id) {
    auto npc = state::Make<state::NPCData>();
    npc->settingId = id;
    npc->setting.SetId(id);  // as a save holds it
    npc->dialogP = state::Make<state::DialogP>();
    npc->dialogP->isMe = true;
    run->npcList.push_back(npc);
    return npc;
  };
  keep(10061);
  keep(99999);
  keep(10046)->haoGanDu = 42;
  // The account is made current and its records are relinked before InitManagers, which then finds
  // a loaded run to merge with the table.
  state::RoleManager::Instance().CurGameInfo = account;
  state::RoleManager::RelinkLoaded(*account);
  // The one draw expected during Init is the wait of the new chest, taken from the range (2, 4).
  random->Push(2, 4, {3});
  InitManagers();

  // The kept records stay first in their saved order, 10061 before 10046. The unknown 99999 is
  // gone, and the rows that had no record follow in table order.
  EXPECT_EQ(Ids(*run), (std::vector<int32_t>{10061, 10046, 10026, 10060, 10010, 10027, 10072, 10002, 10034}));
  EXPECT_EQ(Npc(10046)->haoGanDu, 42);
  EXPECT_FALSE(Npc(10046)->dialogP->isMe);
  EXPECT_FALSE(Npc(10061)->dialogP->isMe);
  EXPECT_EQ(Npc(10046)->setting.Row(), &cfg::DataTable::table->TbNPC().Get(10046));
  // A new record is the row's: its speaker and, for a chest, one filling and a drawn wait.
  auto chest = Npc(10027);
  EXPECT_EQ(chest->setting.Row(), &cfg::DataTable::table->TbNPC().Get(10027));
  EXPECT_EQ(chest->dialogP->name, "垃圾桶");
  EXPECT_EQ(chest->remainNum, 1);
  EXPECT_EQ(chest->remainBrushDay, 3);
  EXPECT_EQ(Npc(10046)->dialogP->portrait, std::nullopt) << "a kept record keeps its own speaker";
}

// ---- the daily re-roll

TEST_F(NpcTest, TheReRollDrawsInListOrderAndAbandonOverridesPresence) {
  Open();
  // The temple, 10010, is open only while this activity is listed, so it has to be there before
  // the day starts.
  GiveActivity(cfg::ActivityIdType::ZengFuSi, "");
  auto chest = Npc(10027);
  // One day of waiting is left, so the coming day refills the empty chest and draws a new wait.
  chest->remainBrushDay = 1;
  chest->remainNum = 0;
  // One line is new and one is already in the NPC's list, so the merge must add the first and skip
  // the second.
  Npc(10026)->readyToInsertTomorrowList = {state::Text("明天的八卦"), state::Text("八卦一")};
  Npc(10046)->todayUseNum = 3;
  Npc(10060)->remainDay = 2;
  // Forgets the draws made while opening, so that Draws() below lists those of the new day alone.
  random->asked.clear();
  // Presence of 10046 (80), 10061 (80), 10026 (100); the cat; the chest's wait; 10072 (70).
  random->Push(0, 100, {80, 79, 99, 50, 0});
  random->Push(2, 4, {2});
  npcs().OnStartNewDay();

  // The order is part of the contract: scripted values are handed out by range in call order, so a
  // moved or added draw would give a value to the wrong NPC.
  EXPECT_EQ(Draws(), (std::vector<std::string>{"0-100", "0-100", "0-100", "0-100", "2-4", "0-100"}));
  EXPECT_TRUE(Npc(10046)->hide) << "80 >= ShowRate 80";
  EXPECT_FALSE(Npc(10061)->hide) << "79 < 80";
  EXPECT_FALSE(Npc(10026)->hide) << "ShowRate 100 shows at any draw";
  EXPECT_FALSE(Npc(10060)->hide) << "ShowRate 0 shows without a draw";
  EXPECT_TRUE(Npc(10060)->yingYe) << "the cat opens at 50";
  EXPECT_EQ(Npc(10060)->remainDay, 1);
  EXPECT_TRUE(Npc(10072)->hide) << "Abandon hides though the draw showed it";
  EXPECT_TRUE(Npc(10010)->yingYe) << "the temple's activity is listed";
  EXPECT_EQ(Npc(10046)->todayUseNum, 0);
  EXPECT_EQ(chest->remainNum, 1);
  EXPECT_EQ(chest->remainBrushDay, 2);
  EXPECT_EQ(Npc(10026)->autoShowDialogList,
            (std::vector<state::Text>{state::Text("八卦一"), state::Text("八卦二"), state::Text("明天的八卦")}));
  EXPECT_TRUE(Npc(10026)->readyToInsertTomorrowList.empty());

  // The next day: the chest waits, the cat closes below 50, the temple closes without its activity.
  run->activityList.clear();
  // No wait is scripted this time, because the chest counts down from 2 to 1 without drawing. The
  // fourth value goes to the cat, where 49 is the highest draw that keeps it closed.
  random->Push(0, 100, {0, 0, 0, 49, 0});
  npcs().OnStartNewDay();
  EXPECT_EQ(chest->remainBrushDay, 1);
  EXPECT_FALSE(Npc(10060)->yingYe);
  EXPECT_FALSE(Npc(10010)->yingYe);
  EXPECT_EQ(Npc(10026)->autoShowDialogList.size(), 3u) << "no line twice";
}

TEST_F(NpcTest, DeparturesHideWithoutADraw) {
  Open();
  // The day is set before the roll, since disappearAtDay is compared with it. The second NPC
  // leaves through the flag set for tomorrow, so both ways out are covered.
  run->day = 4;
  Npc(10046)->disappearAtDay = 4;
  Npc(10061)->tomorrowDisappeard = true;
  // A draw of 0 would show any of these NPCs, so a hidden one proves that the departure was
  // decided without the presence roll.
  random->Push(0, 100, {0, 0, 0, 0});
  npcs().OnStartNewDay();
  EXPECT_TRUE(Npc(10046)->disappeard && Npc(10046)->hide);
  EXPECT_TRUE(Npc(10061)->disappeard && Npc(10061)->hide);
  EXPECT_EQ(random->Asked(0, 100), 3) << "10026, the cat and 10072 draw; the two leaving NPCs do not";
}

TEST_F(NpcTest, BadRowsAreSkippedWithOneLogLineAndTheRollGoesOn) {
  // Three faulty rows: a wait whose maximum is below its minimum, a lesson list shorter than its
  // list of needs, and a lesson id the study table does not have.
  extraNpcRows = {NpcRow(10038, "医院柜子", 1, 0, {{"param5", Q("3|2")}}),
                  NpcRow(10047, "洛克", 2, 1, {{"param1", Q("7002")}, {"param2", Q("30|60")}}),
                  NpcRow(10062, "亮子", 2, 1, {{"param1", Q("5001|9999")}, {"param2", Q("10|20")}})};
  Open();
  auto bad = Npc(10038);
  bad->remainBrushDay = 1;
  auto good = Npc(10027);
  good->remainBrushDay = 1;
  // Two days are rolled to show that the bad chest is tried again but logged once. The good chest
  // draws a wait of at least 2 on the first day and still has at least 1 left after the second.
  for (int day = 0; day < 2; ++day) npcs().OnStartNewDay();
  EXPECT_EQ(log.Count("TbNPC row 10038: param5"), 1);
  EXPECT_EQ(bad->remainBrushDay, 1) << "the chest whose wait does not read is left as it is";
  EXPECT_GE(good->remainBrushDay, 1) << "the other chest refilled";
  EXPECT_EQ(good->remainNum, 1);

  // Lessons past the end of Param1 are not read; a lesson TbStudy lacks is skipped, the walk goes on.
  for (int i = 0; i < 2; ++i) {
    // The gains pass both needs of each row, so the faulty entries are really reached. For 10062
    // the walk meets 9999 first and must go on to 5001. The second round shows that the fault is
    // not logged again.
    npcs().NPCHaoGanAdd(Npc(10047), 60);
    npcs().NPCHaoGanAdd(Npc(10062), 30);
  }
  EXPECT_EQ(log.Count("TbNPC row 10047: param1"), 1);
  EXPECT_EQ(log.Count("TbNPC row 10062: param1: lesson 9999"), 1);
  EXPECT_NE(child::StudyManager::Instance().CheckIfHaveStudy(5001), nullptr);

  // Showing an NPC the run has no record of.
  npcs().AppearNPC(10099);
  npcs().AppearNPC(10099);
  EXPECT_EQ(log.Count("TbNPC row 10099: the run has no record"), 1);
}

// ---- affection

TEST_F(NpcTest, AffectionTalentCapPhasesAndTheReturnedAmount) {
  Open();
  // The talent raises the gain of female NPCs by half, so 10061 gets it and 10046 does not.
  GiveTalents({10021});
  int posted = 0;
  core::EventCenter::Register(TheEventType::NPCHaoGanChange, core::EventListener(this, [&] { ++posted; }));
  struct Case {
    int32_t npc, start, res, returned, after;
  };
  // The returned amount includes the talent but not the cap: 99 + 5 stops at 100 and still returns
  // 5, which is also the number in the toast.
  const Case cases[] = {
      {10061, 0, 1, 1, 1},     // female, talent 50 %: 1.5 truncated
      {10061, 1, 2, 3, 4},     // 3.0
      {10046, 0, 2, 2, 2},     // male: no talent
      {10046, 99, 5, 5, 100},  // capped, the amount before the cap
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.npc);
    // Writing the field directly queues no phase and posts nothing, so what follows comes from the
    // gain alone.
    Npc(c.npc)->haoGanDu = c.start;
    EXPECT_EQ(npcs().NPCHaoGanAdd(Npc(c.npc), c.res), c.returned);
    EXPECT_EQ(Npc(c.npc)->haoGanDu, c.after);
  }
  EXPECT_TRUE(::run::TalentManager::Instance().CheckIfFunctioned(10021));
  EXPECT_EQ(posted, 4);
  EXPECT_EQ(Toasts().back(), "马修好感度+5");
  auto mathew = Npc(10046);
  // One gain can pass several phases. The start of 99 was set by hand, so none had been queued,
  // and reaching 100 queues all four together, in rising order.
  EXPECT_EQ(mathew->nextAppearLongStoryHaoGanList, (std::vector<int32_t>{10, 30, 60, 100}));
  EXPECT_EQ(mathew->appearedLongStoryHaoGanList, (std::vector<int32_t>{10, 30, 60, 100}));
  // Reaching 100 moves the counters of two task types for this NPC.
  EXPECT_EQ(::run::TaskManager::Instance().IdCounter(cfg::TaskType::JiaoJiHua, 10046), 1);
  EXPECT_EQ(::run::TaskManager::Instance().IdCounter(cfg::TaskType::SheNiu, 10046), 1);
  // At 100 every gain counts again; affection has no lower bound.
  npcs().NPCHaoGanAdd(mathew, 1);
  EXPECT_EQ(::run::TaskManager::Instance().IdCounter(cfg::TaskType::JiaoJiHua, 10046), 2);
  EXPECT_EQ(::run::TaskManager::Instance().IdCounter(cfg::TaskType::SheNiu, 10046), 2);
  // A loss is scaled by the talent as well: -10 becomes -15, and from 4 that gives -11.
  npcs().NPCHaoGanAdd(Npc(10061), -10);  // the talent's -15
  EXPECT_EQ(Npc(10061)->haoGanDu, -11);
  EXPECT_TRUE(Npc(10061)->nextAppearLongStoryHaoGanList.empty()) << "phases are for story rows with long stories";
}

TEST_F(NpcTest, APhasePlayedAndRewardedIsNeverQueuedAgain) {
  Open();
  auto npc = Npc(10046);
  // A phase just reached stands in both lists, as 30 does at the end of this test. A further gain
  // while the story waits takes it off the appeared list, so that list cannot guard against a
  // repeat.
  npcs().NPCHaoGanAdd(npc, 10);
  EXPECT_EQ(npc->nextAppearLongStoryHaoGanList, std::vector<int32_t>{10});
  // A gain while the story waits: still waiting once.
  npcs().NPCHaoGanAdd(npc, 1);
  EXPECT_EQ(npc->nextAppearLongStoryHaoGanList, std::vector<int32_t>{10});
  EXPECT_TRUE(npc->appearedLongStoryHaoGanList.empty());
  // The story is played to its end and its reward taken.
  npc->nextAppearLongStoryHaoGanList.clear();
  // Mimics the end of the story: the waiting list is empty and the reward is recorded. With the
  // appeared list empty too, this record alone stops phase 10 from being queued again.
  npc->gotItemLongStoryHaoGanList = {10};
  npcs().NPCHaoGanAdd(npc, 1);
  EXPECT_TRUE(npc->nextAppearLongStoryHaoGanList.empty()) << "no second story and reward";
  // Without a gain during its wait a phase stays queued before.
  npcs().NPCHaoGanAdd(npc, 20);
  EXPECT_EQ(npc->nextAppearLongStoryHaoGanList, std::vector<int32_t>{30});
  EXPECT_EQ(npc->appearedLongStoryHaoGanList, std::vector<int32_t>{30});
}

TEST_F(NpcTest, LessonsWalkFromTheLastNeedDownAndStopAtAnIdOfZero) {
  Open();
  auto& study = child::StudyManager::Instance();
  auto npc = Npc(10046);  // needs 10|30|60, lessons 0|5001|5002
  // The field is set directly and the unlock called by hand, so the walk is tested apart from a
  // gain. At 40 the need of 60 is not met, 30 unlocks 5001, and the id of 0 ends the walk.
  npc->haoGanDu = 40;
  npcs().TryUnlockNPCLesson(npc);
  EXPECT_NE(study.CheckIfHaveStudy(5001), nullptr);
  EXPECT_EQ(study.CheckIfHaveStudy(5002), nullptr);
  // At 60 the walk unlocks 5002, then passes 5001 again, which the run already has and must not
  // receive a second time.
  npc->haoGanDu = 60;
  npcs().TryUnlockNPCLesson(npc);
  ASSERT_NE(study.CheckIfHaveStudy(5002), nullptr);
  const auto* list = run->studyDic.get(state::StudyType(4));
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->size(), 2u) << "5001 is not unlocked twice";
  // The unlock hints, one per lesson.
  int hints = 0;
  for (ui::PanelBase* p : ui::PanelManager::Instance().OpenPanels())
    hints += dynamic_cast<ui::OnlyOkHintPanel*>(p) != nullptr;
  EXPECT_EQ(hints, 2);
}

TEST_F(NpcTest, ARowWithBondTiersInParam4UnlocksNoLessons) {
  // Read as lessons, 5001 would unlock at affection 1; read as bond tiers, nothing is reached.
  extraNpcRows = {NpcRow(10091, "李暖暖", 2, 2,
                         {{"param1", Q("5001|5002|5003|5004")},
                          {"param2", Q("1|2|3|4")},
                          {"param3", Q("a|b|c|d")},
                          {"param4", Q("A|B|C|D")}})};
  Open();
  // The gain of 50 is above all four numbers in param2, so any lesson read from this row would
  // have been unlocked. The row is valid, so it must not be logged either.
  npcs().NPCHaoGanAdd(Npc(10091), 50);
  EXPECT_EQ(child::StudyManager::Instance().CheckIfHaveStudy(5001), nullptr);
  EXPECT_FALSE(log.Contains("TbNPC row 10091"));
}

TEST_F(NpcTest, LevelsPresenceAndShowTimes) {
  Open();
  auto npc = Npc(10046);
  // The values sit at the edges of the names: 24 and 25 fall on two sides of a border, and 100 has
  // a name of its own, apart from 99.
  const std::pair<int32_t, const char*> levels[] = {
      {24, "陌生"}, {25, "相识"}, {74, "熟悉"}, {99, "亲密"}, {100, "神交"}};
  for (auto [value, name] : levels) {
    npc->haoGanDu = value;
    EXPECT_EQ(npcs().haoGanDuStr(*npc), name) << value;
  }
  // Collects the events in the order they arrive. The listener copies t, as the loop variable
  // changes, but refers to posted, which outlives the calls.
  std::vector<TheEventType> posted;
  for (TheEventType t : {TheEventType::HideNPC, TheEventType::OnDisappearNPC})
    core::EventCenter::Register(t, core::EventListener(this, [&posted, t] { posted.push_back(t); }));
  // The show event carries the NPC record, which is kept to check that it is the run's own object
  // and not a copy.
  state::Ptr<state::NPCData> shown;
  core::EventCenter::Register(TheEventType::OnShowNPC,
                              core::EventListenerWithParam(this, [&](const core::BoxedArray& a) {
                                shown = *core::ArgAt<state::Ptr<state::NPCData>>(a, 0);
                              }));
  npcs().HideNPC(npc);
  EXPECT_TRUE(npc->hide);
  npcs().AppearNPC(10046);
  EXPECT_FALSE(npc->hide);
  EXPECT_EQ(shown, npc);
  npcs().DisappearNPC(npc);
  EXPECT_TRUE(npc->disappeard);
  npcs().TaskAppearNPC(10060);
  EXPECT_TRUE(Npc(10060)->yingYe);
  EXPECT_EQ(posted, (std::vector<TheEventType>{TheEventType::HideNPC, TheEventType::OnDisappearNPC}));

  EXPECT_TRUE(npcs().IfNPCShowTimeValid(*npc));
  // The two run modes are tried one at a time, with the first switched off again, so that each is
  // shown to send the story NPC away by itself.
  run->xinShou = true;
  EXPECT_FALSE(npcs().IfNPCShowTimeValid(*npc)) << "story NPCs are away in the newbie run";
  EXPECT_TRUE(npcs().IfNPCShowTimeValid(*Npc(10002)));
  run->xinShou = false;
  run->wuJin = true;
  EXPECT_FALSE(npcs().IfNPCShowTimeValid(*npc));
}

// ---- story keys

TEST_F(NpcTest, KeysAreHeldOnceAndPickTheEndingOfNpc10090) {
  Open();
  // An empty list of required keys counts as satisfied.
  EXPECT_TRUE(npcs().CheckIfSatisfyKeys({}));
  EXPECT_EQ(npcs().DeMiTeLiBaDeErResult(), "");
  struct Case {
    NPCKey ending, first, second;
    const char* node;
  };
  const Case cases[] = {
      {NPCKey::jieju1, NPCKey::QianCheMinZhong1, NPCKey::QianCheMinZhong2, "10090_103"},
      {NPCKey::jieju1, NPCKey::QianCheMinZhong1, NPCKey::BuQianCheMinZhong2, "10090_104"},
      {NPCKey::jieju1, NPCKey::BuQianCheMinZhong1, NPCKey::QianCheMinZhong2, "10090_105"},
      {NPCKey::jieju1, NPCKey::BuQianCheMinZhong1, NPCKey::BuQianCheMinZhong2, "10090_106"},
      {NPCKey::jieju2, NPCKey::QianCheMinZhong1, NPCKey::QianCheMinZhong2, "10090_107"},
      {NPCKey::jieju2, NPCKey::QianCheMinZhong1, NPCKey::BuQianCheMinZhong2, "10090_108"},
      {NPCKey::jieju2, NPCKey::BuQianCheMinZhong1, NPCKey::QianCheMinZhong2, "10090_109"},
      {NPCKey::jieju2, NPCKey::BuQianCheMinZhong1, NPCKey::BuQianCheMinZhong2, "10090_110"},
  };
  for (const Case& c : cases) {
    // The keys are emptied for each case, or those of earlier cases would match an earlier row.
    // The first key is then given twice, so a size of 3 shows that it is held once.
    run->npcKeysList.clear();
    npcs().GetKey({c.ending, c.first, c.second, c.first});
    EXPECT_EQ(run->npcKeysList.size(), 3u);
    EXPECT_EQ(npcs().DeMiTeLiBaDeErResult(), c.node);
  }
  // The first row whose three keys are held wins.
  npcs().GetKey({NPCKey::jieju1, NPCKey::QianCheMinZhong1, NPCKey::QianCheMinZhong2});
  EXPECT_EQ(npcs().DeMiTeLiBaDeErResult(), "10090_103");
  EXPECT_FALSE(npcs().CheckIfSatisfyKeys({NPCKey::jieju3}));
}

// ---- costs and gains

TEST_F(NpcTest, EveryCostGroupIsCheckedBeforeAnythingIsPaid) {
  Open();
  // The message is built from a translated name and a translated ending. The name of the points
  // has no translation here, so it shows up as it is.
  Translate("钱", "Money");
  Translate("不足", " is short");
  auto bath = Npc(10034);
  struct Case {
    const char* cost;
    int64_t money;
    bool paid;
    std::vector<std::string> floats;
    int64_t pointsAfter, moneyAfter;
  };
  // A cost is a list of groups split by "$", each with kind, id and amount. Kind 1 takes an item
  // and kind 2 a property, so 10001 is money in one and action points in the other.
  const Case cases[] = {
      {"1|10001|100", 99, false, {"Money is short"}, 30, 99},
      {"2|10001|2$1|10001|50", 49, false, {"Money is short"}, 30, 49},
      {"2|10001|40$1|10001|50", 49, false, {"行动力 is short"}, 30, 49},  // only the first shortfall
      {"2|10001|2$1|10001|50", 50, true, {}, 28, 0},
      {"", 50, true, {}, 28, 0},  // blank: the row's Cost
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cost);
    ClearSeen();
    SetPro(10001, 30, 60);
    // Empties the item slots so that each case starts with exactly its own money; the points are
    // likewise set back to 30.
    for (const auto& slot : account->itemList) slot->num = 0;
    if (c.money > 0) im().GetItem(10001, c.money);
    // In the second case the points suffice and the money does not. The points must still be 30
    // afterwards, which shows that no group is paid before the last one has been checked.
    EXPECT_EQ(npcs().OnNPCCost(bath, c.cost), c.paid);
    EXPECT_EQ(Floats(), c.floats);
    EXPECT_EQ(pm().FindRealProNum(10001), c.pointsAfter);
    EXPECT_EQ(im().FindItemNum(10001), c.moneyAfter);
  }
  EXPECT_TRUE(npcs().CheckIfNPCCostEnough(Npc(10046), "")) << "no cost at all";
}

TEST_F(NpcTest, GainsGiveAndSumUpInNarrationsWithTheCallbackLast) {
  Open();
  // The row's gains use the same groups. The loss of 3 is a negative amount, and the fourth field
  // turns the item amount into a random one between 2 and 5.
  auto bath = Npc(10034);  // 2|10005|-3$1|180001|2|5
  random->Push(2, 5, {4});
  std::vector<std::string> order;
  EXPECT_TRUE(npcs().OnNPCGet(bath, "", "洗得很舒服", [&] { order.push_back("callback"); }));
  // The gains are booked before the dialog is read: the property and the item have already changed
  // while the first line is still open.
  EXPECT_EQ(Cur(10005).num, 47);
  EXPECT_EQ(im().FindItemNum(180001), 4);
  EXPECT_EQ(random->Asked(2, 5), 1);
  // The line after use, then the summary, then the callback.
  ASSERT_NE(Dialog(), nullptr);
  EXPECT_EQ(Dialog()->dialogList.front().content, "洗得很舒服");
  // It takes two Next calls to get past a line, here and after the summary.
  Next();
  Next();
  EXPECT_EQ(Dialog()->dialogList.front().content, "理智-3;蚯蚓+4");
  EXPECT_TRUE(order.empty());
  Next();
  Next();
  EXPECT_EQ(order, std::vector<std::string>{"callback"});
  EXPECT_EQ(Dialog(), nullptr);

  // Nothing gained: no summary line, the callback at once.
  order.clear();
  // With no gain and no line to show there is no dialog whose end could run the callback, so it
  // runs inside the call.
  EXPECT_TRUE(npcs().OnNPCGet(Npc(10046), "", "", [&] { order.push_back("callback"); }));
  EXPECT_EQ(order, std::vector<std::string>{"callback"});
  EXPECT_EQ(OpenDialogs(), 0u);

  // A random gain whose max is its min gives the min, logged once.
  npcs().OnNPCGet(bath, "1|180001|3|3", "", {});
  EXPECT_EQ(im().FindItemNum(180001), 7);
  EXPECT_EQ(log.Count("needs max above min"), 1);
}

}  // namespace
}  // namespace world::testing
